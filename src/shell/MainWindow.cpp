/*
 * The home window builds its controls once and then routes the six toolbar buttons through
 * dispatchToolbar. Button 1 shows the start picture, button 2 reads the award levels into the
 * list, and buttons 3 to 6 each run one management window through the window service. Clicking the
 * start picture opens the item draw screen. Clicking the level list opens the level draw screen
 * for the selected row. The list and the picture share the work area and both start hidden, and
 * buttons 1 and 2 each show one of them while hiding the other.
 */
#include "shell/MainWindow.h"

#include "common/DataAccess.h"
#include "common/ListRows.h"
#include "common/Program.h"
#include "common/StandardBoxes.h"
#include "decor/DesignPictures.h"
#include "decor/WindowDecor.h"
#include "draw/ItemDrawScreen.h"
#include "draw/LevelDrawScreen.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/ToolbarEx.h"
#include "platform/kit/WindowEx.h"
#include "records/AwardLevelWindow.h"
#include "records/PrizeParticipantWindow.h"
#include "records/WinnersWindow.h"
#include "shell/SettingsWindow.h"

#include <QCoreApplication>
#include <array>
#include <string>
#include <vector>

namespace sortivo
{

namespace
{

// The captions are in button order: button i gets toolbarPicture(i), and dispatchToolbar switches
// on the same numbers.
constexpr std::array<const char*, 6> toolbarCaptions = {"物品抽奖", "等级抽奖", "中奖列表",
                                                        "奖品人员", "奖项设置", "系统设置"};

} // namespace

MainWindow::MainWindow(Program& program, QWidget* parent) : QWidget(parent), m_program(program)
{
    placeWindow(this, "MainWindow", 763, 516);
    createControls();

    connect(m_toolbar, &ToolbarEx::buttonClicked, this, &MainWindow::dispatchToolbar);
    connect(m_entryPicture, &PictureEx::leftButtonUp, this, &MainWindow::openItemDrawScreen);
    connect(m_list, &SuperlistboxEx::clicked, this, &MainWindow::openLevelDrawScreen);
    connect(m_exitButton, &SuperbuttonEx::clicked, this, &MainWindow::exitProgram);
}

void MainWindow::createControls()
{
    m_frame = placeControl<WindowEx>(this, "窗口EX1", 0, 0, 60, 60);
    m_frame->setFocusPolicy(Qt::NoFocus); // it takes no key here

    m_toolbar = placeControl<ToolbarEx>(this, "工具条EX1", 15, 109, 128, 375);
    // Buttons are numbered from 1 here because toolbarPicture counts from 1.
    for (std::size_t i = 0; i < toolbarCaptions.size(); ++i)
        m_toolbar->addButton(designPicture(toolbarPicture(int(i) + 1)), QString::fromUtf8(toolbarCaptions[i]));

    // The list and the entry picture overlap in the work area; a toolbar button decides which one
    // is shown.
    m_list = placeControl<SuperlistboxEx>(this, "超级列表框EX1", 147, 111, 477, 370);
    m_list->hide();

    m_entryPicture = placeControl<PictureEx>(this, "图片框_抽奖", 296, 172, 171, 172);
    m_entryPicture->setImage(designPicture(DesignPicture::StartButton));
    m_entryPicture->hide();

    m_exitButton = placeControl<SuperbuttonEx>(this, "超级按钮EX1", 669, 39, 80, 32);
    m_exitButton->setText("退出");

    // The logo does nothing when clicked: there is no failure to report while this window is shown.
    addShownPicture(this, "图片框EX1", 15, 39, 70, 70, DesignPicture::Logo);

    auto* banner = placeControl<LabelEx>(this, "标签EX2", 85, 45, 360, 64);
    banner->setText("现场抽奖 · 大屏互动\n等级抽奖、物品抽奖与中奖管理");
    banner->setTextColor(0x004A2FC0);
    banner->setIndent(10);
    QFont bannerFont = banner->font();
    bannerFont.setPointSize(13);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);

    placeControl<LabelEx>(this, "标签EX3", 628, 343, 121, 16)->setText("微信扫扫,关注我们");
    addShownPicture(this, "图片框EX2", 628, 360, 121, 124, DesignPicture::QrCode);

    auto* footer = placeControl<LabelEx>(this, "标签EX1", 15, 484, 734, 26);
    footer->setText("Sortivo 现场抽奖系统　祝您的活动圆满成功！");
    footer->setAlignment(Qt::AlignCenter);

    // The frame was placed first; lowering it puts it behind every control placed after it.
    m_frame->lower();
}

void MainWindow::setTitle(const std::string& title)
{
    const QString text = QString::fromStdString(title);
    // Both are set from the same text, so the frame title and the system caption always agree.
    m_frame->setTitle(text);
    setWindowTitle(text);
}

void MainWindow::setFrameIcon(const QByteArray& bytes)
{
    m_frame->setIcon(bytes);
}

// Buttons 3 to 6 empty the work area first; nothing is shown again when the window returns.
template <typename Window> void MainWindow::openModal()
{
    m_list->setVisible(false);
    m_entryPicture->setVisible(false);
    // The window is a local object and is destroyed as soon as loadWindow returns.
    Window window(m_program, this);
    m_program.services.windows->loadWindow(&window, this);
}

void MainWindow::dispatchToolbar(int number)
{
    // Numbers outside 1 to 6 do nothing.
    switch (number) {
    case 1:
        m_list->setVisible(false);
        m_entryPicture->setVisible(true);
        break;
    case 2:
        m_entryPicture->setVisible(false);
        m_list->setVisible(true);
        // The list is made visible before the read, so a failed read leaves the list showing its
        // previous rows.
        loadAwardLevelList();
        break;
    case 3:
        openModal<WinnersWindow>();
        break;
    case 4:
        openModal<PrizeParticipantWindow>();
        break;
    case 5:
        openModal<AwardLevelWindow>();
        break;
    case 6:
        openModal<SettingsWindow>();
        break;
    default:
        break;
    }
}

void MainWindow::loadAwardLevelList()
{
    // The levels are read before the list is touched: a read that fails (a lock held by another program)
    // keeps the list as it was.
    std::vector<RowCells> levels;
    const ReadResult read = readListRows(
        m_program, "select * from jiangxiang order by id desc",
        [](const SqliteDataset& row) {
            // The fifth cell is a fixed prompt rather than a database field; its column gets
            // colour 255 below.
            return RowCells{row.ReadText("id"),     row.ReadText("jiangxiang"),
                            row.ReadText("renshu"), row.ReadText("lunshu"),
                            "点击开始抽奖",         row.ReadText("txt")};
        },
        levels);
    if (showReadFailure(m_program, read, this))
        return;

    // The columns are rebuilt on each load: six are inserted at width 40, and columns 2, 5 and 6
    // are widened afterwards.
    m_list->removeColumn(0);
    for (const char* title : {"序号", "奖项名称", "人数", "轮数", "", "备注"})
        m_list->insertColumn(40, QString::fromUtf8(title));
    m_list->setColumnAttributes(5, QString(), 1, 1, 255);
    m_list->setColumnWidth(2, 75);
    m_list->setColumnWidth(5, 80);
    m_list->setColumnWidth(6, 190);

    // Rows are replaced only after a successful read, so the list never mixes old and new levels.
    m_list->removeAllRows();
    appendRows(*m_list, levels);
    m_list->repaint();
}

void MainWindow::openItemDrawScreen()
{
    ItemDrawScreen screen(m_program, this);
    m_program.services.windows->loadWindow(&screen, this);
}

void MainWindow::openLevelDrawScreen()
{
    // A selection of 0 means no row is selected, so a click that selects no row opens nothing.
    if (m_list->selection() == 0)
        return;
    // The draw screen gets the list itself, along with its current selection.
    LevelDrawScreen screen(m_program, *m_list, this);
    m_program.services.windows->loadWindow(&screen, this);
}

void MainWindow::exitProgram()
{
    // This ends the application's event loop with exit code 0, not just this window.
    QCoreApplication::exit(0);
}

} // namespace sortivo

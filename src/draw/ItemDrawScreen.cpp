#include "draw/ItemDrawScreen.h"

#include "common/Program.h"
#include "common/Settings.h"
#include "common/StandardBoxes.h"
#include "draw/DrawScreenLayout.h"
#include "platform/Keys.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"

#include <QEvent>
#include <QKeyEvent>

namespace sortivo
{

namespace
{

constexpr quint32 white = 0xFFFFFF;

void setPixelSize(QWidget* control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

LabelEx* makeNumberCaption(QWidget* screen)
{
    auto* caption = placeControl<LabelEx>(screen, "标签_抽奖编号", 16, 400, 93, 36);
    caption->setText(QString::fromUtf8("抽奖编号："));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setTextColor(white);
    setPixelSize(caption, 18);
    return caption;
}

EditboxEx* makeNumberEdit(QWidget* screen)
{
    auto* edit = placeControl<EditboxEx>(screen, "编辑框_抽奖编号", 111, 400, 181, 36);
    setPixelSize(edit, 20);
    return edit;
}

SuperlistboxEx* makeTally(QWidget* screen)
{
    auto* tally = placeControl<SuperlistboxEx>(screen, "超级列表框EX1", 16, 32, 305, 370);
    // Shown to the audience only: it never takes the focus, so Enter always reaches a trigger.
    tally->setFocusPolicy(Qt::NoFocus);
    // Over the festive background: a veil rather than a white block, empty or filled.
    tally->setStyleSheet("QTableView { background: rgba(40, 0, 0, 110); color: white; border: 1px solid rgba(255, 215, "
                         "0, 120); gridline-color: rgba(255, 255, 255, 50); }"
                         "QHeaderView::section { background: rgba(120, 12, 16, 220); color: #FFD700; border: none; }"
                         "QTableCornerButton::section { background: transparent; border: none; }");
    return tally;
}

QString settingText(const Program& program, const char* key)
{
    return QString::fromStdString(readSetting(program.programFolder, key));
}

} // namespace

ItemDrawScreen::ItemDrawScreen(Program& program, QWidget* owner)
    : DrawScreen(program, owner, "ItemDrawScreen", QString::fromUtf8("物品抽奖"),
                 QString::fromUtf8("手一抖奖到手！笑一笑奖即到！祝你抽到大奖!"), &layoutItemDrawScreen),
      m_numberCaption(makeNumberCaption(this)), m_numberEdit(makeNumberEdit(this)), m_tally(makeTally(this)),
      m_draw(program,
             ItemDrawControls{this, m_startPicture, m_numberCaption, m_numberEdit, m_results, m_tally, m_timer})
{
    m_results->setGeometry(14, 123, 734, 110);

    loadBackground();
    colourLabels();
    registerStatusHotkey();
    fillScreen();
    m_program.itemDraw.drawMode = "物品抽奖";
    m_program.itemDraw.displayColumn = "name";
    m_title->setText(settingText(m_program, "wpname"));
    m_subtitle->setText(settingText(m_program, "wpfname"));
    applyOnTop();
    applyExitButtonSwitch();
    loadQrPicture();
    if (settingOn(m_program.programFolder, "wpjpzt"))
        m_draw.showPrizeTally();
    m_draw.showAsOpened(); // the start picture, the number entry (wpcjbh) and the waiting text (cjts)
    loadResultTexts();

    m_numberEdit->installEventFilter(this);
    connect(m_startPicture, &PictureEx::leftButtonUp, this, &ItemDrawScreen::clickStartPicture);
    connect(m_timer, &Timer::tick, this, &ItemDrawScreen::rollItemNames);
}

ItemDrawScreen::~ItemDrawScreen()
{
    // A roll dropped by closing leaves its query open on the shared record set: release it with the screen.
    if (m_startPicture->tag() == "2")
        m_program.records.Close();
}

void ItemDrawScreen::loadResultTexts()
{
    ItemDrawState& draw = m_program.itemDraw;
    const std::string waiting = readSetting(m_program.programFolder, "cjts");
    draw.afterResultText = waiting.empty() ? itemDrawResultFallback : waiting;
    const std::string noPrize = readSetting(m_program.programFolder, "wpwzjts");
    draw.noPrizeText = noPrize.empty() ? itemDrawNoPrizeFallback : noPrize;
}

void ItemDrawScreen::toggleItemDraw()
{
    runTrigger();
}

void ItemDrawScreen::rollItemNames()
{
    m_draw.rollItemNames();
    if (m_startPicture->tag() != "2")
        placeFocus(); // the draw stopped by itself
}

void ItemDrawScreen::showPrizeTally()
{
    m_draw.showPrizeTally();
}

void ItemDrawScreen::toggleDraw()
{
    m_draw.toggleItemDraw();
    placeFocus();
}

// Hiding the focused entry or picture hands the focus to whatever comes next, the exit button as like as
// not. While the roll runs the window itself takes Enter; once idle the operator types the next number.
// Every draw, refused or not, ends here, after any box it showed: the number kept from it is selected, so
// the next one typed replaces it rather than being typed onto it.
void ItemDrawScreen::placeFocus()
{
    if (m_startPicture->tag() == "2") {
        setFocus();
    } else if (m_numberEdit->isVisibleTo(this)) {
        m_numberEdit->setFocus();
        m_numberEdit->selectAll();
    } else if (m_startPicture->isVisibleTo(this)) {
        m_startPicture->setFocus();
    }
}

void ItemDrawScreen::clickStartPicture()
{
    // Only the exact empty text is refused here: blanks pass, and the draw stores them trimmed.
    if (settingOn(m_program.programFolder, "wpcjbh") && m_numberEdit->text().isEmpty()) {
        showBox(m_program, boxes::warningNo("【 抽奖编号还未输入 】 "), this);
        m_numberEdit->setFocus();
        return;
    }
    runTrigger();
}

// Enter typed into the draw-number entry is the window's own Enter: the operator types a number and
// starts the draw with it. The entry would otherwise keep the key to itself.
bool ItemDrawScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_numberEdit && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (virtualKeyCode(*key) == vk::Return) {
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                runTrigger();
            return true;
        }
    }
    return DrawScreen::eventFilter(watched, event);
}

} // namespace sortivo

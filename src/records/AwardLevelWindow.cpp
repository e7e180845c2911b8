/*
 * A dialog over the jiangxiang table of award levels. The constructor places the window, builds
 * the controls and loads the list, and only a successful load fills the summary label. In modify
 * mode, clicking a row copies it into the edit boxes. Saving checks the boxes, builds an insert or
 * an update according to the mode, and reloads the list on success. Deleting clears the
 * reservations for the level and removes its row in one write, then drops only that list row. List
 * rows count from 1, and selection 0 means no row.
 */
#include "records/AwardLevelWindow.h"

#include "common/DataAccess.h"
#include "common/ListRows.h"
#include "common/Program.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "decor/WindowDecor.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"

#include <vector>

namespace sortivo
{

namespace
{

constexpr int digitsOnly = 492;

std::string textOf(const EditboxEx* box)
{
    // toStdString gives the text as UTF-8.
    return box->text().toStdString();
}

} // namespace

AwardLevelWindow::AwardLevelWindow(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    placeWindow(this, "AwardLevelWindow", 763, 516);
    // createControls must run before initAwardLevelWindow, which sets filters on the controls
    // created here and fills them.
    createControls();
    initAwardLevelWindow();
    focusFirstEditBox(this);
}

void AwardLevelWindow::createControls()
{
    addManagementFrame(this, m_program, "奖项设置");

    m_addMode = placeControl<RadiobuttonsEx>(this, "单选框_增加", 35, 49, 101, 24);
    m_addMode->setText("  增加项目");
    m_modifyMode = placeControl<RadiobuttonsEx>(this, "单选框_修改", 191, 49, 101, 24);
    m_modifyMode->setText("  修改项目");
    // The window opens in modify mode; in add mode a row click copies nothing.
    m_modifyMode->setChecked(true);

    m_needs = placeControl<LabelEx>(this, "标签_奖项需要人数", 16, 74, 328, 21);
    placeControl<LabelEx>(this, "标签EX7", 362, 73, 43, 18)->setText("备注:");
    m_remark = placeControl<EditboxEx>(this, "编辑框_备注", 407, 69, 217, 25);
    m_list = placeControl<SuperlistboxEx>(this, "超级列表框EX1", 15, 96, 608, 393);

    placeControl<LabelEx>(this, "标签EX4", 628, 96, 67, 18)->setText("奖项名称：");
    m_name = placeControl<EditboxEx>(this, "编辑框_奖项名称", 628, 116, 121, 32);
    m_name->setText("一等奖");
    placeControl<LabelEx>(this, "标签EX2", 628, 154, 46, 18)->setText("人数：");
    m_winners = placeControl<EditboxEx>(this, "编辑框_人数", 628, 174, 60, 32);
    m_winners->setText("1");
    placeControl<LabelEx>(this, "标签EX6", 689, 154, 46, 18)->setText("轮数：");
    m_rounds = placeControl<EditboxEx>(this, "编辑框_轮数", 689, 174, 60, 32);
    m_rounds->setText("1");
    placeControl<LabelEx>(this, "标签EX5", 628, 211, 46, 18)->setText("奖品：");
    m_prize = placeControl<EditboxEx>(this, "编辑框_奖品", 628, 231, 121, 32);
    m_prize->setText("洗衣机");

    auto* saveButton = placeControl<SuperbuttonEx>(this, "超级按钮EX2", 628, 270, 121, 29);
    saveButton->setText("确定");
    auto* deleteButton = placeControl<SuperbuttonEx>(this, "超级按钮_删除", 628, 306, 121, 29);
    deleteButton->setText("删除");
    auto* exitButton = placeControl<SuperbuttonEx>(this, "超级按钮EX1", 669, 39, 80, 32);
    exitButton->setText("退出");
    addQrAndFooter(this, "Sortivo 现场抽奖系统　人数与轮数均不得小于1");

    // A click only copies the row into the boxes; nothing is written until the save button.
    connect(m_list, &SuperlistboxEx::clicked, this, &AwardLevelWindow::copyAwardLevelRow);
    connect(saveButton, &SuperbuttonEx::clicked, this, &AwardLevelWindow::saveAwardLevel);
    connect(deleteButton, &SuperbuttonEx::clicked, this, &AwardLevelWindow::deleteAwardLevel);
    connect(exitButton, &SuperbuttonEx::clicked, this, &AwardLevelWindow::closeAwardLevelWindow);
}

void AwardLevelWindow::initAwardLevelWindow()
{
    m_winners->setInputFilter(digitsOnly);
    m_rounds->setInputFilter(digitsOnly);
    // Levels that cannot be read are no levels: the summary then stays empty rather than show 0.
    if (fillAwardLevelTable())
        showAwardLevelNeeds();
}

void AwardLevelWindow::buildAwardLevelColumns()
{
    m_list->removeColumn(0);
    // Columns follow these titles from 1 on, and cell reads elsewhere use the same numbers: 1 id,
    // 2 name, 3 winners, 4 rounds, 5 prize, 6 remark.
    for (const char* title : {"序号", "奖项名称", "人数", "轮数", "奖品", "备注"})
        m_list->insertColumn(50, QString::fromUtf8(title));
    // These set widths for name, winners, prize and remark; id and rounds keep theirs.
    m_list->setColumnWidth(2, 100);
    m_list->setColumnWidth(3, 80);
    m_list->setColumnWidth(5, 110);
    m_list->setColumnWidth(6, 150);
}

bool AwardLevelWindow::fillAwardLevelTable()
{
    // The levels are read before the list is touched: a read that fails (a lock held by another program)
    // keeps the list as it was.
    std::vector<RowCells> levels;
    const ReadResult read = readListRows(
        m_program, "select * from jiangxiang",
        [](const SqliteDataset& row) {
            RowCells cells;
            for (const char* field : {"id", "jiangxiang", "renshu", "lunshu", "jiangpin", "txt"})
                cells.push_back(row.ReadText(field));
            return cells;
        },
        levels);
    if (showReadFailure(m_program, read, this))
        return false;

    // The columns are rebuilt and the rows cleared only after a successful read.
    buildAwardLevelColumns();
    m_list->removeAllRows();
    appendRows(*m_list, levels);
    m_list->repaint();
    return true;
}

void AwardLevelWindow::showAwardLevelNeeds()
{
    long long basic = 0;
    long long total = 0;
    // For example, a row with 3 winners over 2 rounds and a row with 1.5 over 3 give basic 3 + 1 =
    // 4 and total 6 + 4 = 10, since 4.5 is cut to 4.
    for (int row = 1; row <= m_list->rowCount(); ++row) {
        const double winners = toNumber(m_list->cellString(row, 3));
        const double rounds = toNumber(m_list->cellString(row, 4));
        // Each row's product is cut to a whole number before it is added.
        basic = addClamped(basic, truncateToInteger(winners));
        total = addClamped(total, truncateToInteger(winners * rounds));
    }
    m_needs->setText(
        QString::fromStdString("当前基本需要[ " + toText(basic) + " ]人,总大概需要[ " + toText(total) + " ]人"));
}

void AwardLevelWindow::copyAwardLevelRow()
{
    if (!m_modifyMode->isChecked())
        return;
    const int row = m_list->selection();
    // Selection 0 means no row is chosen, and the boxes keep what they hold.
    if (row == 0)
        return;
    // Column 1 (id) is not copied; the update finds the row through the selection instead.
    m_name->setText(m_list->cellText(row, 2));
    m_winners->setText(m_list->cellText(row, 3));
    m_rounds->setText(m_list->cellText(row, 4));
    m_prize->setText(m_list->cellText(row, 5));
    m_remark->setText(m_list->cellText(row, 6));
}

std::string AwardLevelWindow::saveRefusal() const
{
    // The checks run in this order and the first one that fails is shown: an empty name or count,
    // then no selected row in modify mode, then counts below 1. Prize and remark may be empty.
    if (m_name->text().isEmpty() || m_winners->text().isEmpty() || m_rounds->text().isEmpty())
        return "\r\n\r\n请输入相关信息后在增加！";
    if (m_modifyMode->isChecked() && m_list->selection() == 0)
        return "\r\n\r\n请选中下方信息后在修改！";
    // For example, "0" gives 0, which is less than 1, so the save is refused.
    if (numLess(toNumber(textOf(m_winners)), 1))
        return "\r\n\r\n人数不得小于1";
    if (numLess(toNumber(textOf(m_rounds)), 1))
        return "\r\n\r\n轮数不得小于1";
    return {};
}

std::string AwardLevelWindow::saveStatement() const
{
    // Every value goes through sqlQuote before it is placed between single quotes, and the counts
    // are stored as quoted text.
    const std::string name = sqlQuote(textOf(m_name));
    const std::string winners = sqlQuote(textOf(m_winners));
    const std::string rounds = sqlQuote(textOf(m_rounds));
    const std::string prize = sqlQuote(textOf(m_prize));
    const std::string remark = sqlQuote(textOf(m_remark));
    if (m_addMode->isChecked())
        return "insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values ('" + name + "','" + winners +
               "','" + rounds + "','" + prize + "','" + remark + "')";
    // Relies on saveRefusal having run first: in modify mode it has already refused a save with no
    // selected row, so the id comes from a real row.
    const std::string id = sqlQuote(m_list->cellString(m_list->selection(), 1));
    return "update jiangxiang set jiangxiang='" + name + "',renshu='" + winners + "',lunshu='" + rounds +
           "',jiangpin='" + prize + "',txt='" + remark + "' where id='" + id + "'";
}

void AwardLevelWindow::saveAwardLevel()
{
    // Nothing is written while a refusal stands.
    if (const std::string refusal = saveRefusal(); !refusal.empty()) {
        showBox(m_program, boxes::warning(refusal), this);
        return;
    }
    // The summary keeps the figures of the opening; only the list follows the change.
    if (writeWithBoxes(m_program, saveStatement(), WriteBoxes::Standard, this))
        fillAwardLevelTable();
}

void AwardLevelWindow::deleteAwardLevel()
{
    // Delete works in either mode, on whichever row is selected.
    const int row = m_list->selection();
    if (row == 0)
        return;
    const std::string id = sqlQuote(m_list->cellString(row, 1));
    // A reservation for a level that no longer exists would keep its participant out of every draw: it
    // goes with the level, in the same transaction. Result rows keep their reference.
    const std::string sql = "update choujiang_lb set 必中待定='0',必中轮数='0' where 必中待定='" + id +
                            "';delete from jiangxiang where id='" + id + "'";
    // The statement is built first but sent only when the answer is 1; any other answer leaves the
    // table and the list as they were.
    if (showBox(m_program, boxes::confirm("\r\n\r\n是否要删除当前选择的！"), this) != 1)
        return;
    // Both statements go in one writeChange call, separated by ';'.
    const WriteResult result = writeChange(m_program.db, sql);
    if (!result.ok) {
        showBox(m_program, boxes::failure(result.errorCode, result.errorMessage), this);
        return;
    }
    // Only the one row goes; the list is not reloaded.
    m_list->removeRow(row);
    // Success is shown after the list row has gone; the summary label keeps its earlier figures.
    showBox(m_program, boxes::success(), this);
}

void AwardLevelWindow::closeAwardLevelWindow()
{
    // The exit button ends the window through destroyWindow.
    destroyWindow(this);
}

} // namespace sortivo

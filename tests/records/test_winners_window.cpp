/*
 * Tests the winners window through WinnersFixture. Each test adds level and item results, opens
 * the window, then checks the twelve-column list, the count label and the mode title while it
 * clicks mode and search buttons, scrolls, or types into the search box. 超级按钮EX3 and 超级按钮EX4
 * switch between the unredeemed and redeemed lists. Each switch or search reloads the list from
 * the query that program.winnersPaging keeps as currentQuery. Rows and columns are read through
 * 1-based indexes.
 */
#include "WinnersFixture.h"
#include "support/StatementTrace.h"

#include <QScrollBar>

namespace sortivo::test
{
namespace
{

using Cells = std::vector<std::string>;

// Collects the twelve cells of one 1-based row in column order, so a whole row can be compared
// against one literal vector.
Cells rowCells(SuperlistboxEx* list, int row)
{
    Cells cells;
    for (int c = 1; c <= 12; ++c)
        cells.push_back(list->cellString(row, c));
    return cells;
}

// An empty subclass that gives these tests their own suite name over the fixture's setup.
class WinnersWindowTest : public WinnersFixture
{
};

TEST_F(WinnersWindowTest, TwelveColumnsAndTheCellsOfLevelAndItemResults)
{
    addLevelResult(1);
    addItemResult("1", "8801");
    addItemResult("333333333", "8802");
    addLevelResult(2, "1");
    open();

    EXPECT_EQ(window->objectName(), "WinnersWindow");
    EXPECT_EQ(mode(), "未兑奖列表");
    EXPECT_EQ(searchBox()->inputFilter(), 256);
    // The header checks run twice, the second time after an explicit loadWinnersList, to show that
    // rebuilding the list neither adds nor changes columns.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(list()->columnCount(), 12);
        const Cells titles = {"id",   "用户名称", "兑奖代号", "奖项", "抽奖方式", "抽奖编号",
                              "奖品", "轮数",     "抽奖时间", "状态", "兑奖状态", "兑奖时间"};
        const std::vector<int> widths = {40, 130, 80, 70, 58, 110, 110, 40, 110, 40, 55, 110};
        for (int c = 1; c <= 12; ++c) {
            EXPECT_EQ(list()->columnTitle(c).toStdString(), titles[c - 1]);
            EXPECT_EQ(list()->columnWidth(c), widths[c - 1]) << c;
        }
        window->loadWinnersList();
    }

    // Rows follow insertion order: level 1, the two item results, then the level result added with
    // "1", which row 4 shows as 取消 in column 10.
    ASSERT_EQ(list()->rowCount(), 4);
    // The level row shows the level's prize text, whatever prize id the row names.
    EXPECT_EQ(rowCells(list(), 1), (Cells{"1", "张三", "00012", "一等奖", "等级抽奖", "", "平板电脑", "1",
                                          "2015-12-29 10:5", "正常", "未兑奖", ""}));
    EXPECT_EQ(rowCells(list(), 2),
              (Cells{"2", "", "", "", "物品抽奖", "8801", "保温杯", "0", "2015-12-29 11:30", "正常", "未兑奖", ""}));
    EXPECT_EQ(list()->cellString(3, 7), "谢谢参与");
    EXPECT_EQ(list()->cellString(4, 10), "取消");
    // A fresh load leaves nothing selected, and 0 stands for no selection.
    EXPECT_EQ(list()->selection(), 0);

    // Without config row 3 a result without prize shows an empty prize cell.
    folder.execSql("DELETE FROM config WHERE id = 3");
    // After the reload, only the result without a prize loses its text; level row 1 still takes
    // its prize from its level.
    window->loadWinnersList();
    EXPECT_EQ(list()->cellString(3, 7), "");
    EXPECT_EQ(list()->cellString(1, 7), "平板电脑");
}

TEST_F(WinnersWindowTest, CountLabelAndRowsOfEachMode)
{
    open();
    EXPECT_EQ(countLabel(), "当前 0 人未兑奖");
    // 超级按钮EX4 switches to the redeemed list, and the window title follows the mode.
    click("超级按钮EX4");
    EXPECT_EQ(mode(), "已兑奖列表");
    EXPECT_EQ(window->windowTitle(), "已兑奖列表");
    EXPECT_EQ(countLabel(), "已兑奖 0 人");
    EXPECT_EQ(list()->rowCount(), 0);

    // These results are added after opening, so they appear only when a mode button reloads the
    // list; the one added with "1" and a time is the single redeemed row, with that time in column
    // 12.
    addLevelResult(1);
    addItemResult("1", "8801");
    addLevelResult(2, "0", "1", "2015-12-30 8:0");
    click("超级按钮EX4");
    EXPECT_EQ(countLabel(), "已兑奖 1 人");
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->cellString(1, 2), "李四");
    EXPECT_EQ(list()->cellString(1, 11), "已兑奖");
    EXPECT_EQ(list()->cellString(1, 12), "2015-12-30 8:0");

    // Back in the unredeemed list, the first level result and the item result make two rows.
    click("超级按钮EX3");
    EXPECT_EQ(mode(), "未兑奖列表");
    EXPECT_EQ(countLabel(), "当前 2 人未兑奖");
    EXPECT_EQ(column(1), (Cells{"1", "2"}));

    // Any title but the unredeemed one counts in the redeemed wording.
    window->findChild<WindowEx*>("窗口EX1")->setTitle("其他");
    window->loadWinnersList();
    EXPECT_EQ(countLabel(), "已兑奖 2 人");
}

TEST_F(WinnersWindowTest, FirstPageOfFiftyThenSlicesWhenScrolledToTheEnd)
{
    // With 120 results, the first load shows only 50 rows, while winnersPaging.total holds all
    // 120.
    addManyResults(120);
    open();
    // The window is shown so the scroll bar gets a real range.
    window->show();
    EXPECT_EQ(countLabel(), "当前 120 人未兑奖");
    EXPECT_EQ(list()->rowCount(), 50);
    EXPECT_EQ(program.winnersPaging.total, 120);

    QScrollBar* bar = list()->verticalScrollBar();
    // Scrolling half-way loads nothing; only reaching the maximum appends a slice: 50 to 100, then
    // the last 20 to reach 120.
    bar->setValue(bar->maximum() / 2);
    EXPECT_EQ(list()->rowCount(), 50);
    bar->setValue(bar->maximum());
    EXPECT_EQ(list()->rowCount(), 100);
    bar->setValue(bar->maximum());
    EXPECT_EQ(list()->rowCount(), 120);
    // Once total is reached, leaving the end and coming back adds no repeated slice.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    EXPECT_EQ(list()->rowCount(), 120);
    // Across the three slices, ids run from 1 to 120 with no gap or duplicate.
    for (int r = 1; r <= 120; ++r)
        ASSERT_EQ(list()->cellString(r, 1), std::to_string(r));
    EXPECT_EQ(list()->cellString(120, 2), "p120");
    EXPECT_EQ(list()->cellString(120, 7), "平板电脑");

    // A reload starts again from the first page.
    click("超级按钮EX3");
    EXPECT_EQ(list()->rowCount(), 50);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(WinnersWindowTest, EveryLoadOfTheListRunsItsQueryOnce)
{
    addManyResults(60);
    // StatementTrace counts executions of the exact query text on the program's database handle,
    // so one run per load shows the list query is not executed twice, whether on opening or on a
    // mode click.
    StatementTrace trace(program.db.handle());
    open();
    EXPECT_EQ(trace.runs(program.winnersPaging.currentQuery), 1);
    trace.clear();
    click("超级按钮EX3");
    EXPECT_EQ(trace.runs(program.winnersPaging.currentQuery), 1);
}

TEST_F(WinnersWindowTest, SearchByCodeWithinTheMode)
{
    // The doubled quote is the SQL escape, so the second participant's code is a'b.
    folder.execSql("INSERT INTO choujiang_lb (名称, 兑奖代号) VALUES ('王五', '12345'), ('赵六', 'a''b')");
    addLevelResult(1);                             // 00012
    addLevelResult(2);                             // 00123
    addLevelResult(3);                             // 12345
    addLevelResult(4);                             // a'b
    addLevelResult(2, "0", "1", "2015-12-30 8:0"); // 00123, redeemed
    addItemResult("1", "8801");                    // no code
    open();

    struct Case {
        bool redeemed;
        std::string text;
        Cells ids;
    };
    const std::vector<Case> cases = {
        {false, "12", {"1", "2", "3"}},
        {false, " 12　3 ", {"2", "3"}},    // blanks and full-width spaces are dropped
        {false, "", {"1", "2", "3", "4"}}, // item results have no code
        {false, "0_2", {"1", "2"}},        // LIKE wildcards act
        {false, "a'b", {"4"}},
        {false, "'or'1'='1", {}},
        {true, "123", {"5"}},
        {true, "00012", {}},
    };
    for (const Case& c : cases) {
        click(c.redeemed ? "超级按钮EX4" : "超级按钮EX3");
        searchBox()->setText(QString::fromStdString(c.text));
        click("超级按钮_中奖列表搜索");
        EXPECT_EQ(column(1), c.ids) << c.text;
        const std::string n = std::to_string(c.ids.size());
        EXPECT_EQ(countLabel().toStdString(), c.redeemed ? "已兑奖 " + n + " 人" : "当前 " + n + " 人未兑奖") << c.text;
    }
    // The last case left the redeemed mode on, so searching never switches the mode.
    EXPECT_EQ(mode(), "已兑奖列表");

    click("超级按钮EX3");
    searchBox()->setText("a'b");
    click("超级按钮_中奖列表搜索");
    // The quote in the typed text is doubled inside the LIKE pattern, and the table still holds
    // all six results afterwards.
    EXPECT_EQ(program.winnersPaging.currentQuery,
              "select * from 中奖列表 where 兑奖状态='0' and 兑奖代号 like'%a''b%'");
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang"), "6");

    // A mode button drops the search.
    click("超级按钮EX3");
    // The mode button rebuilds the plain query without the code filter, giving the four level
    // results and the item result.
    EXPECT_EQ(program.winnersPaging.currentQuery, "select * from 中奖列表 where 兑奖状态='0'");
    EXPECT_EQ(list()->rowCount(), 5);
}

TEST_F(WinnersWindowTest, EnterReleasedInTheSearchBoxSearchesAndSelectsTheFirstRow)
{
    addLevelResult(1);
    addLevelResult(2);
    open();
    searchBox()->setText("123");

    // Only the key release runs the search; the release also selects row 1 when a row matches.
    QTest::keyPress(searchBox(), Qt::Key_Return);
    EXPECT_EQ(list()->rowCount(), 2) << "nothing on the way down";
    QTest::keyRelease(searchBox(), Qt::Key_Return);
    EXPECT_EQ(column(1), (Cells{"2"}));
    EXPECT_EQ(list()->selection(), 1);

    searchBox()->setText("999");
    // With no match, the selection stays 0 and no message box appears.
    QTest::keyClick(searchBox(), Qt::Key_Return);
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(list()->selection(), 0);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(WinnersWindowTest, DoubleClickEmptiesTheSearchBoxOnlyAndExitCloses)
{
    addLevelResult(1);
    addLevelResult(2);
    open();
    window->show();
    searchBox()->setText("123");
    click("超级按钮_中奖列表搜索");
    ASSERT_EQ(list()->rowCount(), 1);

    // The double-click clears the text without reloading, so the filtered row stays.
    QTest::mouseDClick(searchBox(), Qt::LeftButton);
    EXPECT_EQ(searchBox()->text(), "");
    EXPECT_EQ(list()->rowCount(), 1) << "no search, no reload";

    // 超级按钮EX1 hides the window.
    click("超级按钮EX1");
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace sortivo::test

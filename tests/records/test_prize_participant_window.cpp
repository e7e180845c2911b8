/*
 * Tests how the prize/participant window builds its list. The roster opens on a first page of 50
 * rows with a count of every match, and further slices arrive each time the list is scrolled to
 * its end. The prize store is listed whole, with a probability total truncated after each row and
 * scaled by a multiplier stored in the database. Other tests check that each roster load runs its
 * query once, that the cjdd setting is read on every roster build, and that search text only ever
 * acts as a pattern with % and _ wildcards.
 */
#include "common/Settings.h"
#include "records/PrizeParticipantFixture.h"
#include "support/StatementTrace.h"

#include <QFile>

namespace sortivo::test
{
namespace
{

using Texts = std::vector<std::string>;

class PrizeParticipantWindowTest : public PrizeParticipantFixture
{
};

TEST_F(PrizeParticipantWindowTest, OpensOnTheRosterWithTheFirstPageAndTheFullCount)
{
    addParticipants(60);
    // 二等奖 is the second level, so participant 3 with reservation 2 shows 二等奖 in column 4.
    folder.execSql("INSERT INTO jiangxiang(jiangxiang, renshu, lunshu) VALUES ('一等奖', 3, 1), ('二等奖', 5, 2)");
    folder.execSql("UPDATE choujiang_lb SET 必中待定 = 2, 必中轮数 = 2, 轮数 = 1 WHERE id = 3");
    // Participant 4 is disabled, which the state column shows as 禁用, and with no reservation its
    // level cell is empty.
    folder.execSql("UPDATE choujiang_lb SET 状态 = '1' WHERE id = 4");
    open();

    EXPECT_EQ(window->objectName(), "PrizeParticipantWindow");
    EXPECT_EQ(title(), "人员列表");
    EXPECT_EQ(control<LabelEx>("标签EX5")->text(), "兑奖代号：");
    EXPECT_EQ(countLabel(), "当前人数 60 人");
    ASSERT_EQ(list()->rowCount(), 50);
    ASSERT_EQ(list()->columnCount(), 7);
    const Texts titles = {"序号", "名称", "兑奖代号", "待定", "必中轮数", "状态", "当前轮数"};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(list()->columnTitle(c).toStdString(), titles[std::size_t(c - 1)]);
    EXPECT_EQ(widths(), (std::vector<int>{55, 135, 80, 80, 55, 50, 55}));

    const auto row = [this](int r) {
        Texts cells;
        for (int c = 1; c <= 7; ++c)
            cells.push_back(list()->cellString(r, c));
        return cells;
    };
    EXPECT_EQ(row(3), (Texts{"3", "p3", "00003", "二等奖", "2", "正常", "1"}));
    EXPECT_EQ(row(4), (Texts{"4", "p4", "00004", "", "0", "禁用", "0"}));
    EXPECT_EQ(list()->selection(), 0);
    EXPECT_TRUE(control<SuperbuttonEx>("超级按钮EX9")->isVisible());
    EXPECT_EQ(searchBox()->inputFilter(), 256);
}

// Counting a list runs its query to the end: every load runs it once, not once to count and again.
TEST_F(PrizeParticipantWindowTest, EveryLoadOfTheRosterRunsItsQueryOnce)
{
    addParticipants(60);
    // Counts the executions of each statement on the database handle, keyed by SQL text, so the
    // current roster query can be counted after each action.
    StatementTrace trace(program.db.handle());
    const auto runsOfCurrentQuery = [&] { return trace.runs(program.participantsPaging.currentQuery); };
    open();
    EXPECT_EQ(runsOfCurrentQuery(), 1);
    // The roster button, a search and a confirmed clear each load the roster, and each load must
    // run the query exactly once.
    for (const char* button : {"超级按钮EX3", "超级按钮_搜索", "超级按钮_清空数据"}) {
        SCOPED_TRACE(button);
        trace.clear();
        click(button); // the roster, a search, the emptied roster after its confirmation
        EXPECT_EQ(runsOfCurrentQuery(), 1);
    }
    EXPECT_EQ(countLabel(), "当前人数 0 人");
}

TEST_F(PrizeParticipantWindowTest, ScrollingToTheEndAppendsSlicesUntilTheRosterIsLoaded)
{
    struct Case {
        int participants;
        std::vector<int> rowsAfterEachArrival; // first page, then one entry per arrival at the end
    };
    for (const Case& c :
         {Case{0, {0, 0}}, Case{50, {50, 50}}, Case{51, {50, 51, 51}}, Case{120, {50, 100, 120, 120}}}) {
        SCOPED_TRACE(c.participants);
        folder.execSql("DELETE FROM choujiang_lb");
        addParticipants(c.participants);
        open();
        std::vector<int> rows = {list()->rowCount()};
        for (std::size_t arrival = 1; arrival < c.rowsAfterEachArrival.size(); ++arrival) {
            scrollToEnd();
            rows.push_back(list()->rowCount());
        }
        EXPECT_EQ(rows, c.rowsAfterEachArrival);
        EXPECT_EQ(countLabel(), "当前人数 " + std::to_string(c.participants) + " 人");
        // Rows must stay in ascending id order across slices.
        for (int r = 1; r + 1 <= list()->rowCount(); ++r)
            ASSERT_LT(std::stoi(list()->cellString(r, 1)), std::stoi(list()->cellString(r + 1, 1))) << "id order";
    }
}

TEST_F(PrizeParticipantWindowTest, TheMustWinSwitchIsReadAtEveryBuildOfTheRoster)
{
    addParticipants(3);
    open();
    struct Case {
        const char* value; // nullptr: no cjdd line at all
        bool hidden;
    };
    // Only "1" hides the must-win columns and the cancel button; an empty value, any other value
    // or a missing line shows them.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"2", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.value ? c.value : "<missing>");
        if (c.value) {
            ASSERT_TRUE(writeSetting(program.programFolder, "cjdd", c.value));
        } else {
            // Removes the cjdd line by renaming its key in the ini file, which leaves the rest of
            // the file as it was.
            QFile ini(QString::fromStdString(folder.configPath()));
            ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
            QByteArray text = ini.readAll();
            ini.close();
            ASSERT_TRUE(text.contains("cjdd="));
            text.replace("cjdd=", "other=");
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(text);
        }
        // Through the prize layout and back: the participant layout comes back whole.
        click("超级按钮_奖品仓库");
        click("超级按钮EX3");
        // Columns 4 and 5 get width 0 when hidden, and the other widths must survive the trip
        // through the prize layout.
        EXPECT_EQ(widths(), (std::vector<int>{55, 135, 80, c.hidden ? 0 : 80, c.hidden ? 0 : 55, 50, 55}));
        EXPECT_EQ(control<SuperbuttonEx>("超级按钮EX9")->isVisible(), !c.hidden);
    }
}

TEST_F(PrizeParticipantWindowTest, PrizeStockIsListedWholeByProbabilityWithATotalTruncatedAfterEveryRow)
{
    addParticipants(200); // more than the prize rows: paging them in would show
    setMultiplier("100");
    addPrize("保温杯", "20.7", "7");
    addPrize("音箱", "10.5");
    // 58 prizes at probability 0 make 60 prizes in all, more than a roster page, while 200
    // participants keep the roster paging.
    for (int i = 0; i < 58; ++i)
        addPrize("徽章" + std::to_string(i), "0");
    open();
    click("超级按钮_奖品仓库");

    EXPECT_EQ(title(), "奖品仓库");
    EXPECT_EQ(control<LabelEx>("标签EX5")->text(), "奖品名称");
    ASSERT_EQ(list()->columnCount(), 10);
    const Texts titles = {"id", "名称", "规格", "单位", "数量", "抽中概率", "状态", "记录时间", "累计抽中", "商品介绍"};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(list()->columnTitle(c).toStdString(), titles[std::size_t(c - 1)]);
    EXPECT_EQ(widths(), (std::vector<int>{55, 150, 70, 45, 70, 57, 50, 120, 80, 180}));
    ASSERT_EQ(list()->rowCount(), 60) << "no page limit for prizes";
    Texts last;
    for (int c = 1; c <= 10; ++c)
        last.push_back(list()->cellString(60, c));
    // Row 60 is the first stored prize, with the highest probability. The listing runs from the 0
    // badges up to 音箱 at 10.5 in row 59.
    EXPECT_EQ(last, (Texts{"1", "保温杯", "大", "个", "7", "20.7", "正常", "2026-1-2 9:5", "3", "介绍保温杯"}));
    EXPECT_EQ(list()->cellString(59, 2), "音箱");
    // 10.5 gives 10, then 10 + 20.7 gives 30 (the exact sum would give 31).
    EXPECT_EQ(countLabel(), "当前奖品 60 件\r\n中奖概率为:30%");

    scrollToEnd();
    EXPECT_EQ(list()->rowCount(), 60) << "prize mode never pages";
    EXPECT_EQ(list()->columnCount(), 10);

    // The multiplier is read again at every entry; no row 3 or no number gives 0.
    setMultiplier("50");
    click("超级按钮_奖品仓库");
    // Halving the multiplier halves the shown total from 30% to 15%.
    EXPECT_EQ(countLabel(), "当前奖品 60 件\r\n中奖概率为:15%");
    setMultiplier("abc");
    click("超级按钮_奖品仓库");
    EXPECT_EQ(countLabel(), "当前奖品 60 件\r\n中奖概率为:0%");
    folder.execSql("DELETE FROM config");
    folder.execSql("DELETE FROM jiangpin_lb");
    click("超级按钮_奖品仓库");
    EXPECT_EQ(countLabel(), "当前奖品 0 件\r\n中奖概率为:0%");
}

TEST_F(PrizeParticipantWindowTest, ParticipantSearchKeepsItsMatchesAcrossPages)
{
    addParticipants(130, "c%05d");
    // Odd ids get an x prefix, so 65 of the 130 match, and the last match is id 129.
    folder.execSql("UPDATE choujiang_lb SET 兑奖代号 = 'x' || 兑奖代号 WHERE id % 2 = 1");
    folder.execSql("INSERT INTO jiangxiang(jiangxiang, renshu, lunshu) VALUES ('特等奖', 1, 1)");
    folder.execSql("UPDATE choujiang_lb SET 必中待定 = 1, 必中轮数 = 1 WHERE id = 5");
    open();

    search("x");
    EXPECT_EQ(title(), "人员列表");
    EXPECT_EQ(countLabel(), "当前人数 65 人");
    EXPECT_EQ(list()->rowCount(), 50);
    // Row 3 of the matches is id 5. Its reservation is set, but a search leaves the level name
    // empty while column 5 still shows its must-win round 1.
    EXPECT_EQ(list()->cellString(3, 4), "") << "a search does not join the levels";
    EXPECT_EQ(list()->cellString(3, 5), "1");
    scrollToEnd();
    EXPECT_EQ(list()->rowCount(), 65);
    for (const std::string& code : column(3))
        ASSERT_EQ(code[0], 'x');
    EXPECT_EQ(list()->cellString(65, 1), "129");

    // Switching modes drops the search.
    click("超级按钮_奖品仓库");
    click("超级按钮EX3");
    EXPECT_EQ(countLabel(), "当前人数 130 人");
    EXPECT_EQ(control<LabelEx>("标签EX5")->text(), "兑奖代号");
}

TEST_F(PrizeParticipantWindowTest, SearchTextIsOnlyEverAPattern)
{
    addParticipants(12);
    folder.execSql("UPDATE choujiang_lb SET 兑奖代号 = 'o''k' WHERE id = 2");
    open();

    // The quote matches only participant 2, whose code contains one. The injection text matches
    // nothing and gives a count of 0.
    search("'");
    EXPECT_EQ(ids(), (Texts{"2"}));
    search("' or '1'='1");
    EXPECT_EQ(ids(), Texts{});
    EXPECT_EQ(countLabel(), "当前人数 0 人");
    // Codes are five-digit, zero-padded ids: "1_" matches 00010, 00011 and 00012 but not 00001,
    // which has no character after its 1.
    search("1_");
    EXPECT_EQ(ids(), (Texts{"10", "11", "12"})) << "% and _ keep working as wildcards";
    search("");
    EXPECT_EQ(list()->rowCount(), 12);

    // Enter, once it is released, searches; blanks cannot be typed.
    searchBox()->clear();
    // The filter drops the blank, leaving "01", which matches 00001, 00010, 00011 and 00012.
    QTest::keyClicks(searchBox(), "0 1");
    EXPECT_EQ(searchBox()->text(), "01");
    QTest::keyClick(searchBox(), Qt::Key_Return);
    EXPECT_EQ(ids(), (Texts{"1", "10", "11", "12"}));
}

TEST_F(PrizeParticipantWindowTest, PrizeSearchListsMatchingPrizesWithTheirOwnTotal)
{
    setMultiplier("100");
    addPrize("保温杯", "20");
    addPrize("音箱", "10");
    addPrize("水杯", "5.5");
    open();
    click("超级按钮_奖品仓库");
    search("杯");
    EXPECT_EQ(title(), "奖品仓库");
    EXPECT_EQ(column(2), (Texts{"保温杯", "水杯"}));
    EXPECT_EQ(list()->columnCount(), 10);
    // 保温杯 20 plus 水杯 5.5 gives 25.5, truncated to 25.
    EXPECT_EQ(countLabel(), "当前奖品 2 件\r\n中奖概率为:25%");
    search("'");
    EXPECT_EQ(countLabel(), "当前奖品 0 件\r\n中奖概率为:0%");
}

} // namespace
} // namespace sortivo::test

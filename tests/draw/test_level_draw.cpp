// The level draw on a small roster: who wins and in which order the stop writes them, the refusals, the
// rounds rule and the winners label.
#include "draw/LevelDraw.h"
#include "draw/LevelDrawFixture.h"
#include "platform/Files.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Timer.h"
#include "support/HeldLock.h"

namespace sortivo::test
{
namespace
{

using Statements = std::vector<std::string>;

// The exact update the stop runs for one winner at level 7. Statements are compared character for
// character, so spaces and quotes must match.
std::string update(const std::string& id, const std::string& rounds)
{
    return "update choujiang_lb set 奖项='7',轮数='" + rounds + "' where id=" + id;
}
// The exact insert the stop runs for one winner, with 抽奖方式 等级抽奖 and the same time text that
// appears in the results below.
std::string insert(const std::string& id, const std::string& rounds)
{
    return "INSERT INTO lb_zhongjiang(yh_id,奖项,抽奖方式,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间) VALUES ('" + id +
           "','7','等级抽奖','" + rounds + "','2015-12-29 9:5','0','0','')";
}

class LevelDrawTest : public LevelDrawFixture
{
};

// addParticipant takes the current 轮数, then the reserved level and the person's own bound. open
// takes the level, its name, the winner count and the rounds bound, as the queries below show.
TEST_F(LevelDrawTest, ReservedWinnersFirstThenRandomOnesWrittenInOneTransactionAtTheStop)
{
    const std::string reservedA = addParticipant("甲", 0, 7, 2);
    addParticipant("乙", 0, 8, 2); // reserved for another level: never drawn here
    addParticipant("丙", 2, 7, 2); // reached his own bound: takes no further part
    const std::string reservedB = addParticipant("丁", 1, 7, 3);
    const std::string unreserved = addParticipant("戊", 4);
    open("7", "一等奖", "3", "5");

    const std::size_t startMark = statements.size();
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "2");
    // The reserved query runs first, then the random one, limited to winners minus reserved: 3 - 2
    // gives limit 1.
    EXPECT_EQ(statementsSince(startMark),
              (Statements{"select id,轮数 from choujiang_lb where 必中待定 in('7','7') and 轮数<必中轮数 and 轮数<5 "
                          "and  状态='0'",
                          "select id,轮数 from choujiang_lb where 必中待定 in(0,0) and  轮数<5 and  状态='0' order by "
                          "RANDOM() limit 1"}));
    // Ids are kept comma-joined, in query order, for the stop.
    EXPECT_EQ(program.levelDraw.mustWinIds, reservedA + "," + reservedB);
    EXPECT_EQ(program.levelDraw.randomIds, unreserved);
    EXPECT_EQ(results(), ""); // nothing is written while the names roll
    EXPECT_EQ(control<Timer>("时钟1")->period(), 50);
    ASSERT_EQ(fakes.music.calls.size(), 1u);
    EXPECT_EQ(fakes.music.calls[0].times, -1);
    EXPECT_EQ(fakes.music.calls[0].file, path("Music01"));
    EXPECT_EQ(control<PictureEx>("图片框_开始抽奖")->image(), readFile(path("kjbjk")));

    screen->rollLevelNames(); // leaves its query open on the shared record set
    const std::size_t stopMark = statements.size();
    // The stop writes while the rolling query is still open.
    screen->toggleLevelDraw();

    const Statements stop = statementsSince(stopMark);
    // The reserved winners' updates come before their inserts, then each random winner's update
    // and insert, all in one transaction. Each winner's 轮数 goes up by one: 0 to 1, 1 to 2, 4 to 5.
    const Statements expectedWrite{"BEGIN TRANSACTION ",    update(reservedA, "1"), update(reservedB, "2"),
                                   insert(reservedA, "1"),  insert(reservedB, "2"), update(unreserved, "5"),
                                   insert(unreserved, "5"), "COMMIT TRANSACTION "};
    // Only the leading statements are compared; the name lookup by all winning ids, reserved
    // first, comes last.
    ASSERT_GE(stop.size(), expectedWrite.size());
    EXPECT_EQ(Statements(stop.begin(), stop.begin() + std::ptrdiff_t(expectedWrite.size())), expectedWrite);
    EXPECT_EQ(stop.back(), "select id,名称,兑奖代号 from choujiang_lb where id in(" + reservedA + "," + reservedB +
                               "," + unreserved + ")");

    EXPECT_EQ(results("yh_id,奖项,抽奖方式,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间,抽奖编号,奖品"),
              reservedA + ",7,等级抽奖,1,2015-12-29 9:5,0,0,,," + "|" + reservedB +
                  ",7,等级抽奖,2,2015-12-29 9:5,0,0,,,|" + unreserved + ",7,等级抽奖,5,2015-12-29 9:5,0,0,,,");
    // 乙 and 丙 are untouched: 乙 keeps 0:0 and 丙 keeps 0:2.
    EXPECT_EQ(folder.query("select 奖项 || ':' || 轮数 from choujiang_lb order by id"), "7:1|0:0|0:2|7:2|7:5");

    EXPECT_EQ(tag(), "1");
    // Names follow the order of the ids, each followed by two spaces.
    EXPECT_EQ(resultsText(), "甲  丁  戊  ");
    // Once stopped, the timer period is 0, the start picture is hidden with the kjbjt image, the
    // status label is hidden and Music02 plays once.
    EXPECT_EQ(control<Timer>("时钟1")->period(), 0);
    EXPECT_EQ(control<PictureEx>("图片框_开始抽奖")->image(), readFile(path("kjbjt")));
    EXPECT_TRUE(control<PictureEx>("图片框_开始抽奖")->isHidden());
    EXPECT_TRUE(control<LabelEx>("标签_抽奖状态")->isHidden());
    ASSERT_EQ(fakes.music.calls.size(), 2u);
    EXPECT_EQ(fakes.music.calls[1].times, 1);
    EXPECT_EQ(fakes.music.calls[1].file, path("Music02"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(LevelDrawTest, ReservedWinnersThatFillTheLevelMakeNoRandomQuery)
{
    // Three reserved for a level of two: all three win, the random count never goes below 0.
    const std::string a = addParticipant("甲", 0, 7, 1);
    const std::string b = addParticipant("乙", 0, 7, 1);
    const std::string c = addParticipant("丙", 0, 7, 1);
    addParticipant("丁");
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    screen->toggleLevelDraw();
    // No statement contains RANDOM(), so no random query ran.
    for (const std::string& s : statements)
        EXPECT_EQ(s.find("RANDOM()"), std::string::npos) << s;
    EXPECT_EQ(results(), a + "|" + b + "|" + c);
    EXPECT_EQ(resultsText(), "甲  乙  丙  ");
}

TEST_F(LevelDrawTest, WithoutReservedWinnersTheStopWritesTheRandomOnesAlone)
{
    const std::string a = addParticipant("甲");
    open("7", "一等奖", "1", "3");
    screen->toggleLevelDraw();
    // mustWinSql stays empty, and randomSql holds the update and the insert joined by ";".
    EXPECT_EQ(program.levelDraw.mustWinSql, "");
    EXPECT_EQ(program.levelDraw.randomSql, update(a, "1") + ";" + insert(a, "1"));
    const std::size_t mark = statements.size();
    screen->toggleLevelDraw();
    // Index 1 is the statement right after BEGIN TRANSACTION, so the empty reserved part adds
    // nothing.
    EXPECT_EQ(statementsSince(mark)[1], update(a, "1")); // no empty statement before it
    EXPECT_EQ(results(), a);
    EXPECT_EQ(resultsText(), "甲  ");
}

TEST_F(LevelDrawTest, ALevelOfManyWinnersRunsEachStartQueryOnceAndWritesEveryWinner)
{
    // Adds 1500 plain participants, p1 to p1500, in one recursive insert.
    folder.execSql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                   "INSERT INTO choujiang_lb(名称, 兑奖代号) SELECT 'p' || i, 'c' || i FROM n");
    open("7", "一等奖", "1500", "3");
    const std::size_t mark = statements.size();
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "2");
    // The reserved and the random query, each stepped once; the roll reads its ids on a connection of its own.
    EXPECT_EQ(statementsSince(mark).size(), 2u);
    screen->toggleLevelDraw();
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang where 奖项=7 and 轮数=1"), "1500");
    EXPECT_EQ(folder.query("select count(*) from choujiang_lb where 奖项=7 and 轮数=1"), "1500");
}

TEST_F(LevelDrawTest, RefusedStartsWriteNothingAndStayIdle)
{
    struct Case {
        const char* what;
        std::string winners;
        std::string checkSwitch;
        std::string text;
    };
    // With cjjccw "1" and 2 winners, the two at the bound fill the level, so it is drawn out. With
    // the check off and 4 winners, 丙 is the one reserved and three must come at random, but only 丁
    // and 戊 are below bound 3: one short.
    const Case cases[] = {
        {"drawn out", "2", "1", "【 一等奖 】 2人已经抽完！"},
        {"random pool one short", "4", "0", "可抽奖人数不足4人"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.execSql("delete from choujiang_lb");
        // Two have already won this level up to its bound; one reserved winner and two unreserved remain.
        addParticipant("甲", 3);
        folder.execSql("update choujiang_lb set 奖项='7'");
        addParticipant("乙", 3);
        folder.execSql("update choujiang_lb set 奖项='7' where 名称='乙'");
        addParticipant("丙", 0, 7, 1);
        addParticipant("丁");
        addParticipant("戊");
        set("cjjccw", c.checkSwitch);
        fakes.messageBox.shown.clear();
        const std::string before = folder.query("select * from choujiang_lb");
        open("7", "一等奖", c.winners, "3");
        fakes.music.calls.clear(); // the screen of the case before stopped its music
        const std::size_t mark = statements.size();

        screen->toggleLevelDraw();

        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        const MessageBoxRequest& box = fakes.messageBox.shown[0];
        EXPECT_EQ(box.title, "告警 :NO");
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.captions, std::vector<std::string>{"关闭"});
        EXPECT_TRUE(box.frameIcon.isEmpty());
        EXPECT_TRUE(box.bodyPicture.isEmpty());
        EXPECT_EQ(box.owner, screen.get());
        EXPECT_EQ(tag(), "1");
        EXPECT_EQ(control<Timer>("时钟1")->period(), 0);
        EXPECT_TRUE(fakes.music.calls.empty());
        // A refused start leaves the winner count with 人 in the results label.
        EXPECT_EQ(resultsText(), c.winners + "人");
        EXPECT_EQ(folder.query("select * from choujiang_lb"), before);
        EXPECT_EQ(results(), "");
        if (c.checkSwitch == "1") {
            // With the check on, its count is the first statement of the start.
            EXPECT_EQ(statementsSince(mark).front(), "select id from choujiang_lb where 奖项='7' and 轮数='3' ");
        }
    }
}

// The check runs only when cjjccw is exactly "1"; "0", empty and "2" all skip it.
TEST_F(LevelDrawTest, TheCompletenessCheckRunsOnlyWithItsSwitchAndCountsOnlyThisLevelAtTheBound)
{
    addParticipant("甲", 3);
    folder.execSql("update choujiang_lb set 奖项='7'");
    addParticipant("乙");
    for (const char* checkSwitch : {"0", "", "2"}) {
        set("cjjccw", checkSwitch);
        open("7", "一等奖", "1", "3");
        screen->toggleLevelDraw();
        EXPECT_EQ(tag(), "2") << "cjjccw '" << checkSwitch << "'";
        for (const std::string& s : statements)
            EXPECT_EQ(s.find("select id from choujiang_lb where 奖项="), std::string::npos);
    }
    // Switched on, one at the bound for a level of two is not yet drawn out.
    set("cjjccw", "1");
    open("7", "一等奖", "2", "3");
    // 丙 is added after open() and the start still finds him, so the pool is read at the start; 乙
    // and 丙 fill the two places.
    addParticipant("丙");
    screen->toggleLevelDraw();
    EXPECT_EQ(tag(), "2");
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(LevelDrawTest, OnlyEnabledParticipantsBelowTheRoundsBoundAndUnreservedAreDrawnAtRandom)
{
    // Only 十 can be drawn: of the others, one is disabled, one reserved for level 8, and one
    // reserved here but already at his own bound of 0.
    struct Case {
        const char* what;
        std::string rounds;
        bool drawn;
    };
    // The rule is 轮数 below the bound: 10 < 9 and 10 < 10 fail, while 10 < 11 and 10 < 11.9 pass.
    const Case cases[] = {{"lunshu 9, at 10", "9", false},
                          {"lunshu 10, at 10", "10", false},
                          {"lunshu 11, at 10", "11", true},
                          {"bound read from text", "11.9", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.execSql("delete from choujiang_lb; delete from lb_zhongjiang");
        const std::string ten = addParticipant("十", 10);
        addParticipant("禁", 0, 0, 0, "1"); // disabled
        addParticipant("留", 0, 8, 5);      // reserved for another level
        addParticipant("同", 0, 7, 0);      // reserved here, but his own bound is reached
        fakes.messageBox.shown.clear();
        open("7", "一等奖", "1", c.rounds);
        screen->toggleLevelDraw();
        if (c.drawn) {
            EXPECT_EQ(program.levelDraw.randomIds, ten);
            screen->toggleLevelDraw();
            // 轮数 goes from 10 to 11 at the stop.
            EXPECT_EQ(folder.query("select 轮数 from choujiang_lb where id=" + ten), "11");
        } else {
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_EQ(fakes.messageBox.shown[0].text, "可抽奖人数不足1人");
        }
    }
}

// Nothing recorded shows nothing as a result: the screen is back as before the start.
TEST_F(LevelDrawTest, AFailedWriteIsRolledBackAndReportedAndShowsNoResult)
{
    addParticipant("甲", 0, 7, 1);
    addParticipant("乙");
    // The trigger makes the insert fail inside the transaction, so the updates already run are
    // undone as well, leaving both rows at 0:0.
    folder.execSql("create trigger refuse before insert on lb_zhongjiang begin select raise(abort, 'no'); end");
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    screen->toggleLevelDraw();

    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "告警 :NO");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "失败： 19");
    EXPECT_EQ(fakes.messageBox.shown[0].captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(folder.query("select 奖项 || ':' || 轮数 from choujiang_lb order by id"), "0:0|0:0");
    EXPECT_EQ(results(), "");
    EXPECT_EQ(tag(), "1");
    // Label, picture and music end as after a refused start: the count with 人, the picture shown,
    // and the stop as the last music call.
    EXPECT_EQ(resultsText(), "2人");
    EXPECT_FALSE(control<PictureEx>("图片框_开始抽奖")->isHidden());
    EXPECT_EQ(fakes.music.calls.back().file, "");
}

// A viewer or a backup that holds the database at the stop delays the winners' record, never loses it.
TEST_F(LevelDrawTest, TheStopWaitsForALockHeldElsewhereAndRecordsTheWinners)
{
    const std::string first = addParticipant("甲");
    const std::string second = addParticipant("乙");
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    screen->rollLevelNames(); // the rolling query stands on a row between ticks
    {
        // HeldLock takes a write lock with BEGIN IMMEDIATE outside the screen, and the stop runs
        // while it is held; the checks after the block show no box and both winners recorded.
        const HeldLock held(folder.databasePath(), "BEGIN IMMEDIATE", std::chrono::milliseconds(300));
        ASSERT_TRUE(held.locked());
        screen->toggleLevelDraw();
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(tag(), "1");
    EXPECT_EQ(folder.query("select yh_id from lb_zhongjiang order by yh_id"), first + "|" + second);
    EXPECT_EQ(folder.query("select 轮数 from choujiang_lb order by id"), "1|1");
}

// A level of 0 winners starts and stops without a box and leaves the label empty.
TEST_F(LevelDrawTest, ADrawThatFixesNobodyStopsWithoutAFailureBox)
{
    addParticipant("甲");
    open("7", "零奖", "0", "3");
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "2");
    screen->toggleLevelDraw();
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(tag(), "1");
    EXPECT_EQ(resultsText(), "");
}

TEST_F(LevelDrawTest, FurtherDrawsOfTheSameLevelAfterAStop)
{
    const std::string a = addParticipant("甲");
    const std::string b = addParticipant("乙");
    // With a rounds bound of 1, a winner at 轮数 1 takes no part in later draws of this level.
    open("7", "一等奖", "1", "1");
    screen->toggleLevelDraw();
    screen->toggleLevelDraw();
    const std::string first = results();
    screen->toggleLevelDraw(); // the first winner is at the bound now: only the other remains
    EXPECT_EQ(program.levelDraw.randomIds, first == a ? b : a);
    screen->toggleLevelDraw();
    EXPECT_EQ(results(), first + "|" + (first == a ? b : a)); // the first draw's statements are not run again
    // Third start: both are at the bound, so the pool is empty.
    screen->toggleLevelDraw();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, "可抽奖人数不足1人");
}

// Any tag other than "1" or "2" makes toggleLevelDraw do nothing: no statements and no music.
TEST_F(LevelDrawTest, OnlyStatesOneAndTwoMeanAnything)
{
    addParticipant("甲");
    open("7", "一等奖", "1", "3");
    control<PictureEx>("图片框_开始抽奖")->setTag("3");
    const std::size_t mark = statements.size();
    screen->toggleLevelDraw();
    EXPECT_TRUE(statementsSince(mark).empty());
    EXPECT_TRUE(fakes.music.calls.empty());
}

// Above 143 means by more than the comparison margin.
TEST(LevelDrawRollLimit, CapsAt143)
{
    // Values at or below 143 come back as given. 143.5 and 144 come back as 143, while
    // 143.00000001 comes back unchanged.
    const std::pair<std::string, std::string> cases[] = {{"150", "143"},   {"143", "143"},
                                                         {"12", "12"},     {"143.00000001", "143.00000001"},
                                                         {"143.5", "143"}, {"144", "143"}};
    for (const auto& [winners, limit] : cases)
        EXPECT_EQ(rollLimitFor(winners), limit) << winners;
}

} // namespace
} // namespace sortivo::test

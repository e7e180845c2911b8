// The item draw on a bare set of its controls: the random value, the probability walk, the draw-number
// check, the pending write and the stop with its boxes, the roll and the tally list.
#include "common/Settings.h"
#include "draw/ItemDraw.h"
#include "draw/ItemDrawFixture.h"
#include "platform/Files.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"
#include "support/DatabaseFixture.h"

#include <QCoreApplication>
#include <QWidget>

namespace sortivo::test
{
namespace
{

// The generator written out once more: state = state * 214013 + 2531011 mod 2^32, r = (state >> 16) & 0x7FFF.
struct HandGenerator {
    // Unsigned, so every update below wraps modulo 2^32 by the language's own rules, with no
    // explicit mask.
    std::uint32_t state;
    // Advances the state first and then maps it into min..max inclusive, so each call uses up one
    // step of the sequence; callers must pass min no greater than max.
    int number(int min, int max)
    {
        state = state * 214013u + 2531011u;
        // The shifted and masked value lies in 0..32767 and is reduced by the width of the span
        // before min is added, so number(1, 1000) yields 1..1000.
        return min + static_cast<int>((state >> 16) & 0x7FFFu) % (max - min + 1);
    }
};

// A second, independent copy of the draw's random value, so the test can check drawRandomValue
// against arithmetic it can see: six draws, a reseed from their digits, then one last draw.
int handRandomValue(std::uint32_t clockSeed)
{
    HandGenerator g{clockSeed};
    const int r1 = g.number(1, 1000);
    const int x = g.number(5000, 10000);
    // Each nested range stays valid: r1 is at most 1000, below x's floor of 5000; n is at most
    // 80000, below y's floor of 100000.
    const int a = g.number(r1, x);
    const int n = g.number(20000, 80000);
    const int y = g.number(100000, 500000);
    const int b = g.number(n, y);
    // The decimal digits of a and b are joined and read as one number, e.g. a 4291 and b 56385
    // give 429156385; stoll is needed because the join can exceed int, and at most 10000 joined
    // with 500000 it passes 2^32 and wraps on the cast.
    g.state = static_cast<std::uint32_t>(std::stoll(std::to_string(a) + std::to_string(b)));
    return g.number(1, 1000);
}

// The program's value and the hand copy must agree for the fixed tick and for a spread of edge
// ticks.
TEST(ItemDrawRandomValue, FollowsTheGeneratorFromTheClockSeed)
{
    FakeTickCount ticks;
    ticks.value = 123456;
    // The fake tick count is the clock seed that RuntimeRandom reads.
    RuntimeRandom random(&ticks);
    // Tick 123456: r1 978, x 7814, a 4291, n 36017, y 107706, b 56385, seed 429156385, R 390.
    EXPECT_EQ(drawRandomValue(random), 390);
    // The second clock seeding adds the counter, now (123456 AND 0xFF) + 100 = 164: seed 123620.
    EXPECT_EQ(drawRandomValue(random), 853);
    // The hand copy is seeded directly, so it checks both values without the runtime's counter.
    EXPECT_EQ(handRandomValue(123456), 390);
    EXPECT_EQ(handRandomValue(123620), 853);

    // Zero, one, a large tick and the largest 32-bit tick; a fresh generator each time so its
    // first seeding uses the tick alone.
    for (std::uint32_t tick : {0u, 1u, 999999u, 4294967295u}) {
        ticks.value = tick;
        RuntimeRandom fresh(&ticks);
        EXPECT_EQ(drawRandomValue(fresh), handRandomValue(tick)) << tick;
    }
}

// The cases show the weight is the percentage times ten and a prize wins only when R is strictly
// below it: 5 % wins at R 49 but not 50, and 100 % wins at 999 but not 1000.
TEST(ItemDrawWeights, APrizeWinsOnlyWhenRLiesBelowItsWeight)
{
    struct Case {
        const char* probability;
        int randomValue;
        bool wins;
    };
    const Case cases[] = {
        {"0.1", 1, false}, // weight 1.0000000149: within the margin, a tie
        {"0.11", 1, true},   {"0.15", 1, true},    {"0.15", 2, false}, {"5", 49, true},      {"5", 50, false},
        {"12.3", 123, true}, {"12.3", 124, false}, {"100", 999, true}, {"100", 1000, false}, {"0", 1, false},
        {"", 1, false},      {"abc", 1, false},    {"-5", 1, false},   {"５０", 499, true}, // full-width digits read as
                                                                                            // their ASCII forms
    };
    for (const Case& c : cases)
        EXPECT_EQ(prizeWins(c.randomValue, c.probability), c.wins) << c.probability << " R " << c.randomValue;
}

using ItemDrawTest = ItemDrawFixture;

// With weights 5, 50 and 500 the walk takes the first prize in ascending order whose weight R lies
// below, so R 30 picks the 5 % prize and not the 50 %.
TEST_F(ItemDrawTest, TheWorkedExampleWalksThePercentagesInAscendingOrder)
{
    // Inserted out of order: the walk must sort them by number (5 before 50, 0.5 before 5).
    const std::string fifty = addPrize("C", "9", "50");
    const std::string half = addPrize("A", "9", "0.5");
    const std::string five = addPrize("B", "9", "5");

    const std::pair<int, std::string> cases[] = {{1, half},
                                                 {3, half},
                                                 {4, half},
                                                 {5, five},
                                                 {30, five},
                                                 {49, five},
                                                 {50, fifty},
                                                 {300, fifty},
                                                 {499, fifty},
                                                 {500, noPrizeMarker},
                                                 {700, noPrizeMarker},
                                                 {1000, noPrizeMarker}};
    for (const auto& [randomValue, expected] : cases) {
        const auto pick = pickPrize(program, randomValue);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->prizeId, expected) << "R " << randomValue;
        // Only a real prize carries a stock update; the marker leaves the prize table alone.
        EXPECT_EQ(pick->stockUpdate.empty(), expected == noPrizeMarker) << "R " << randomValue;
    }
    // Stock 9 drops to 8 and the tally 0 rises to 1, both written as quoted text.
    EXPECT_EQ(pickPrize(program, 30)->stockUpdate, "update jiangpin_lb set 数量='8',累计='1' where id=" + five);
}

TEST_F(ItemDrawTest, TheSmallWeightsAndOneHundredPercent)
{
    addPrize("tenth", "9", "0.1");
    const std::string fifteenHundredths = addPrize("fifteen", "9", "0.15");
    const std::string whole = addPrize("whole", "9", "100");
    // 0.1 % has weight 1, which only ties with R 1, so the walk passes it and the 0.15 % prize
    // (weight 1.5) takes R 1.
    EXPECT_EQ(pickPrize(program, 1)->prizeId, fifteenHundredths); // 0.1 never wins, not even R 1
    // R 2 is past 1.5, so the next weight up, 1000, takes it.
    EXPECT_EQ(pickPrize(program, 2)->prizeId, whole);
    EXPECT_EQ(pickPrize(program, 999)->prizeId, whole);
    EXPECT_EQ(pickPrize(program, 1000)->prizeId, noPrizeMarker);
}

// Both prizes weigh 200; whenever R lies below it the walk meets the first before the second, so
// every R from 1 to 1000 is tried to prove the second never comes out.
TEST_F(ItemDrawTest, OfTwoEqualPercentagesOnlyTheFirstCanWin)
{
    const std::string first = addPrize("first", "9", "20");
    const std::string second = addPrize("second", "9", "20");
    for (int randomValue = 1; randomValue <= 1000; ++randomValue)
        ASSERT_NE(pickPrize(program, randomValue)->prizeId, second) << "R " << randomValue;
    // 199 is the largest R below 200.
    EXPECT_EQ(pickPrize(program, 199)->prizeId, first);
}

TEST_F(ItemDrawTest, OnlyEnabledPrizesWithANonZeroStockTakePartAndANegativeStockGoesLower)
{
    // The addPrize arguments here are name, stock, percentage and then state and tally; state "1"
    // leaves a prize out.
    addPrize("out of stock", "0", "100");
    addPrize("disabled", "9", "100", "1");
    const std::string owed = addPrize("owed", "-2", "100", "0", "7");
    const auto pick = pickPrize(program, 1);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->prizeId, owed);
    // A negative stock still takes part and keeps falling: -2 becomes -3 while the tally 7 becomes
    // 8.
    EXPECT_EQ(pick->stockUpdate, "update jiangpin_lb set 数量='-3',累计='8' where id=" + owed);

    // The full draw stores exactly the update pickPrize built.
    drawOnce();
    EXPECT_EQ(folder.query("select 数量, 累计 from jiangpin_lb where id=" + owed), "-3,8");
    EXPECT_EQ(folder.query("select 数量 from jiangpin_lb where name='out of stock'"), "0");
}

TEST_F(ItemDrawTest, StockAndTallyStopAtTheEndsOfTheRange)
{
    // The stock starts at the smallest 64-bit value and the tally is far beyond the largest one.
    const std::string id = addPrize("endless", "-9223372036854775808", "100", "0", "1e300");
    const auto pick = pickPrize(program, 1);
    ASSERT_TRUE(pick);
    // Neither value overflows: the stock stays at the 64-bit minimum and the tally is held at the
    // 64-bit maximum.
    EXPECT_EQ(pick->stockUpdate,
              "update jiangpin_lb set 数量='-9223372036854775808',累计='9223372036854775807' where id=" + id);
}

TEST_F(ItemDrawTest, AnEmptyStockShowsItsTextAndStaysIdle)
{
    addPrize("gone", "0", "50");
    // With no prize in stock the start stops at the label text, playing no music and starting no
    // timer.
    draw.toggleItemDraw();
    EXPECT_EQ(results(), "奖品数量不足");
    EXPECT_EQ(start->tag(), "1");
    EXPECT_FALSE(start->isHidden());
    EXPECT_TRUE(fakes.music.calls.empty());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(controls.timer->period(), 0);

    folder.execSql("update jiangpin_lb set 数量='1'");
    draw.toggleItemDraw();
    // The refusal leaves no state behind, so a start after the stock is refilled goes ahead.
    EXPECT_EQ(start->tag(), "2") << "a later start tries again";
}

TEST_F(ItemDrawTest, AWonPrizeIsWrittenAtStopWithItsBoxAndTally)
{
    // The fixed clock shows that the draw time is written without zero padding in its date and
    // time fields.
    fakes.clock.current = QDateTime(QDate(2026, 1, 5), QTime(20, 7));
    const std::string won = addPrize("保温杯", "3", "50", "0", "4"); // R 390 < 500
    addPrize("disabled", "3", "60", "1");
    // Both the ASCII and the full-width blanks are trimmed, so only A-1 reaches the SQL.
    controls.numberEdit->setText(" 　A-1 ");

    draw.toggleItemDraw();
    EXPECT_EQ(start->tag(), "2");
    EXPECT_TRUE(start->isHidden());
    EXPECT_TRUE(controls.numberCaption->isHidden());
    EXPECT_TRUE(controls.numberEdit->isHidden());
    EXPECT_EQ(program.itemDraw.chosenPrize, won);
    // The start only builds the SQL: the stock update and the result row, joined by a semicolon,
    // kept until the stop runs them.
    EXPECT_EQ(program.itemDraw.pendingSql,
              "update jiangpin_lb set 数量='2',累计='5' where id=" + won +
                  ";INSERT INTO lb_zhongjiang(抽奖方式,抽奖编号,奖品,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间) "
                  "VALUES ('物品抽奖','A-1','" +
                  won + "','1','2026-1-5 20:7','0','0','')");
    EXPECT_EQ(controls.timer->period(), 50);
    EXPECT_TRUE(controls.timer->isActive());
    EXPECT_EQ(rows(), "") << "nothing is written before the stop";
    EXPECT_EQ(folder.query("select 数量 from jiangpin_lb where id=" + won), "3");

    std::string shownWhileBoxOpen;
    // The label is read while the box is open, showing that the prize name stands there until the
    // box is answered.
    fakes.messageBox.onShow = [&](const MessageBoxRequest&) { shownWhileBoxOpen = results(); };
    draw.toggleItemDraw();
    EXPECT_EQ(rows(), "物品抽奖,A-1," + won + ",1,2026-1-5 20:7,0,0,");
    EXPECT_EQ(folder.query("select 数量, 累计 from jiangpin_lb where id=" + won), "2,5");
    EXPECT_EQ(start->tag(), "1");
    EXPECT_FALSE(start->isHidden());
    EXPECT_FALSE(controls.timer->isActive());
    EXPECT_TRUE(controls.numberEdit->isHidden()) << "number entry stays hidden without wpcjbh";
    EXPECT_EQ(start->image(), readFile(settingFilePath(program.programFolder, "kjbjt")));

    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const MessageBoxRequest& box = fakes.messageBox.shown[0];
    EXPECT_EQ(box.title, "恭喜您 :");
    EXPECT_EQ(box.text, "抽中了： 保温杯");
    EXPECT_EQ(box.captions, std::vector<std::string>{"确定"});
    EXPECT_EQ(box.owner, &screen);
    EXPECT_TRUE(box.frameIcon.isEmpty() && box.bodyPicture.isEmpty());
    EXPECT_EQ(shownWhileBoxOpen, "保温杯");
    // After the box's default answer the label shows the send-off text in place of the prize name.
    EXPECT_EQ(results(), "奖品马上送出");

    ASSERT_EQ(controls.tally->rowCount(), 1) << "the tally is rebuilt after a won prize";
    EXPECT_EQ(controls.tally->cellString(1, 3), "5");

    // The start's music loops without end (-1 times) and the stop's music plays once.
    ASSERT_EQ(fakes.music.calls.size(), 2u);
    EXPECT_EQ(fakes.music.calls[0].times, -1);
    EXPECT_EQ(fakes.music.calls[0].file, program.programFolder + "\\images\\rolling.mp3");
    EXPECT_EQ(fakes.music.calls[1].times, 1);
    EXPECT_EQ(fakes.music.calls[1].file, program.programFolder + "\\images\\result.mp3");
}

TEST_F(ItemDrawTest, NoPrizeWritesTheMarkerAndLeavesStockAndTallyAlone)
{
    addPrize("rare", "3", "30");       // R 390 > 300
    // Answer 0 keeps the no-prize text on the label; the next draw takes the default answer and
    // replaces it.
    fakes.messageBox.setNextAnswer(0); // the box closed another way: the no-prize text stays
    drawOnce();
    EXPECT_EQ(rows("奖品, 中奖后状态"), "333333333,0");
    EXPECT_EQ(folder.query("select 数量, 累计 from jiangpin_lb"), "3,0");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "提示 :");
    EXPECT_EQ(fakes.messageBox.shown[0].text, " 奖品与您擦肩而过");
    EXPECT_EQ(results(), "奖品与您擦肩而过");
    // Without a won prize the tally is not rebuilt and keeps no columns.
    EXPECT_EQ(controls.tally->columnCount(), 0);

    drawOnce(); // answered 1 this time
    EXPECT_EQ(results(), "奖品马上送出");
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang"), "2");
}

TEST_F(ItemDrawTest, AUsedDrawNumberIsRefusedWhateverBlanksSurroundIt)
{
    set("wpcjbh", "1");
    addPrize("cup", "99", "100");
    // Blanks around the number are trimmed before storing, while the apostrophe is kept as typed.
    controls.numberEdit->setText("  O'Neil-7　");
    drawOnce();
    EXPECT_EQ(rows("抽奖编号"), "O'Neil-7");
    EXPECT_FALSE(controls.numberEdit->isHidden()) << "the number entry comes back with wpcjbh";
    EXPECT_EQ(controls.numberEdit->text().toStdString(), "  O'Neil-7　") << "the typed number stays";

    fakes.messageBox.shown.clear();
    fakes.music.calls.clear();
    // Each spacing trims to the stored number, so each of the three starts is refused with its own
    // box and no music.
    for (const char* typed : {"  O'Neil-7　", "O'Neil-7", "　O'Neil-7 "}) {
        controls.numberEdit->setText(QString::fromUtf8(typed));
        draw.toggleItemDraw();
        EXPECT_EQ(start->tag(), "1") << typed;
    }
    ASSERT_EQ(fakes.messageBox.shown.size(), 3u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "告警 :NO");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "【  该编号已经抽奖过  】 ");
    EXPECT_EQ(fakes.messageBox.shown[0].captions, std::vector<std::string>{"关闭"});
    EXPECT_TRUE(fakes.music.calls.empty());
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang"), "1");

    controls.numberEdit->setText("O'Neil-8");
    drawOnce();
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang"), "2");
}

TEST_F(ItemDrawTest, ANumberUsedByALevelDrawRowIsRefusedToo)
{
    set("wpcjbh", "1");
    addPrize("cup", "99", "100");
    // The check matches the number across every row of the results table, a level draw's included.
    folder.execSql("insert into lb_zhongjiang(抽奖方式,抽奖编号) values ('等级抽奖','77')");
    controls.numberEdit->setText("77");
    draw.toggleItemDraw();
    EXPECT_EQ(start->tag(), "1");
    EXPECT_EQ(boxTitles(), std::vector<std::string>{"告警 :NO"});
}

TEST_F(ItemDrawTest, WithoutDrawNumbersNoCheckIsMadeAndTheHiddenTextIsStoredTrimmed)
{
    addPrize("cup", "99", "100");
    // Without wpcjbh the hidden entry's text is still stored, trimmed, and the same number may
    // draw twice.
    controls.numberEdit->setText(" 5 ");
    drawOnce();
    drawOnce();
    EXPECT_EQ(rows("抽奖编号"), "5|5");
    EXPECT_EQ(boxTitles(), (std::vector<std::string>{"恭喜您 :", "恭喜您 :"}));
}

// Nothing recorded shows nothing as a result: no result box and no result music.
TEST_F(ItemDrawTest, AFailedWriteIsRolledBackAndReportedAndShowsNoResult)
{
    const std::string won = addPrize("cup", "3", "100");
    // The trigger makes every result insert fail.
    folder.execSql("create trigger no_results before insert on lb_zhongjiang begin select raise(abort, 'full'); end");
    drawOnce();
    // The stock update ran in the same transaction as the failing insert, so both are undone
    // together.
    EXPECT_EQ(folder.query("select 数量, 累计 from jiangpin_lb"), "3,0") << "the stock update went back with it";
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang"), "0");
    EXPECT_EQ(boxTitles(), (std::vector<std::string>{"告警 :NO"}));
    // The failure box reports the SQLite result code of the failed statement.
    EXPECT_EQ(fakes.messageBox.shown[0].text, "失败： 19"); // SQLITE_CONSTRAINT
    EXPECT_EQ(fakes.messageBox.shown[0].captions, std::vector<std::string>{"关闭"});
    EXPECT_FALSE(controls.timer->isActive());
    EXPECT_EQ(fakes.music.calls.back().file, "");
}

// Odd ticks show a prize name and even ticks clear the label; ticks 1 to 40 keep rolling and tick
// 41 stops the draw and writes its row.
TEST_F(ItemDrawTest, TicksAlternateANameAndAnEmptyLabelAndTheFortyFirstStops)
{
    addPrize("cup", "99", "100");
    addPrize("pen", "99", "100");
    draw.toggleItemDraw();
    for (int tick = 1; tick <= 40; ++tick) {
        draw.rollItemNames();
        const std::string shown = results();
        if (tick % 2 == 1)
            EXPECT_TRUE(shown == "cup" || shown == "pen") << tick << ": " << shown;
        else
            EXPECT_EQ(shown, "") << tick;
        ASSERT_EQ(start->tag(), "2") << tick;
    }
    EXPECT_EQ(rows("count(*)"), "0");
    draw.rollItemNames();
    EXPECT_EQ(start->tag(), "1");
    EXPECT_EQ(rows("count(*)"), "1");
    EXPECT_EQ(results(), "奖品马上送出");
}

TEST_F(ItemDrawTest, TheTimerRunsAtTheRollSpeedAndNotAtAllWithoutOne)
{
    addPrize("cup", "99", "100");
    // A fractional speed is cut to its whole part (7.9 gives 7); empty, non-numeric, zero and
    // negative speeds leave the timer stopped; each pass starts and then stops a draw.
    for (const auto& [speed, period] : std::vector<std::pair<std::string, int>>{
             {"120", 120}, {"7.9", 7}, {"", 0}, {"fast", 0}, {"0", 0}, {"-5", 0}}) {
        set("kjzdsd", speed);
        draw.toggleItemDraw();
        EXPECT_EQ(controls.timer->period(), period) << speed;
        EXPECT_EQ(controls.timer->isActive(), period > 0) << speed;
        draw.toggleItemDraw();
    }
}

TEST_F(ItemDrawTest, ATriggerArrivingWhileTheToggleRunsIsIgnored)
{
    addPrize("cup", "99", "100");
    // Queued now, handled by the events the start processes during its walk.
    QMetaObject::invokeMethod(
        qApp, [this] { draw.toggleItemDraw(); }, Qt::QueuedConnection);
    draw.toggleItemDraw();
    QCoreApplication::processEvents();
    EXPECT_EQ(start->tag(), "2");
    EXPECT_EQ(fakes.music.calls.size(), 1u) << "one start only";
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "no stop inside the start";

    // Only the explicit stop records a row.
    draw.toggleItemDraw();
    EXPECT_EQ(rows("count(*)"), "1");
}

TEST_F(ItemDrawTest, OnlyTheStatesOneAndTwoMeanAnything)
{
    addPrize("cup", "99", "100");
    // An empty tag and tag 3 each fall through both branches, doing nothing.
    start->setTag("");
    draw.toggleItemDraw();
    start->setTag("3");
    draw.toggleItemDraw();
    EXPECT_TRUE(fakes.music.calls.empty());
    EXPECT_EQ(rows("count(*)"), "0");
}

// Disabled prizes are left out, an out-of-stock prize is still listed, and rows run by ascending
// percentage, numbered from 1.
TEST_F(ItemDrawTest, TheTallyListsEveryEnabledPrizeByPercentage)
{
    addPrize("watch", "0", "12.3", "0", "4");
    addPrize("hidden", "5", "1", "1", "9");
    addPrize("badge", "50", "5", "0", "17");
    addPrize("car", "1", "0.01", "0", "0");
    // The extra row checks that the list is cleared before it is filled.
    controls.tally->appendRow(); // whatever stood there goes

    draw.showPrizeTally();
    SuperlistboxEx& list = *controls.tally;
    ASSERT_EQ(list.columnCount(), 3);
    const std::pair<const char*, int> columns[] = {{"序号", 55}, {"奖项名称", 160}, {"抽中累计", 80}};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(list.columnTitle(c).toStdString(), columns[c - 1].first);
        EXPECT_EQ(list.columnWidth(c), columns[c - 1].second);
    }
    ASSERT_EQ(list.rowCount(), 3);
    const char* expected[3][3] = {{"1", "car", "0"}, {"2", "badge", "17"}, {"3", "watch", "4"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(list.cellString(r, c), expected[r - 1][c - 1]) << r << "," << c;

    // A second call rebuilds the same three columns and rows instead of appending.
    draw.showPrizeTally();
    EXPECT_EQ(list.columnCount(), 3) << "rebuilt, not added to";
    EXPECT_EQ(list.rowCount(), 3);
}

} // namespace
} // namespace sortivo::test

// The stop of either draw when the database is held elsewhere: a write that fails shows nothing as a
// result and leaves the screen as it opened; a result recorded whose names cannot be read
// never shows the rolled names for it; each stop shows one box at most. And the item roll, which like the
// level roll never waits for a lock.
#include "draw/ItemDrawFixture.h"
#include "draw/ItemDrawScreen.h"
#include "draw/LevelDrawFixture.h"
#include "draw/StartPictures.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Timer.h"
#include "support/ReadFailures.h"

#include <QTest>
#include <memory>

namespace sortivo::test
{
namespace
{

bool played(const FakeMusicPlayer& music, const std::string& file)
{
    for (const auto& call : music.calls)
        if (call.file == file && call.times != 0)
            return true;
    return false;
}

// The rolling music stopped by an empty play, and no result music after it.
void expectSilenceAfterTheStop(const FakeMusicPlayer& music, const std::string& resultMusic)
{
    ASSERT_FALSE(music.calls.empty());
    EXPECT_EQ(music.calls.back().file, "");
    EXPECT_EQ(music.calls.back().times, 1);
    EXPECT_FALSE(played(music, resultMusic));
}

// What the screen was doing when the stop's box showed: the box comes over a screen already at rest.
struct StateAtTheBox {
    int timerPeriod = -1;
    std::string lastMusic = "unset";
    StateAtTheBox(FakeMessageBox& boxes, const FakeMusicPlayer& music, const Timer& timer)
    {
        boxes.onShow = [this, &music, &timer](const MessageBoxRequest&) {
            timerPeriod = timer.period();
            lastMusic = music.calls.empty() ? "none" : music.calls.back().file;
        };
    }
    void expectAtRest() const
    {
        EXPECT_EQ(timerPeriod, 0);
        EXPECT_EQ(lastMusic, "");
    }
};

class LevelStopFailureTest : public LevelDrawFixture
{
protected:
    LevelStopFailureTest()
    {
        for (const char* name : {"甲", "乙", "丙", "丁", "戊"})
            addParticipant(name);
        open("7", "一等奖", "2", "3");
    }
    // A started draw with a tick of rolled names on the screen.
    void startAndRoll()
    {
        screen->toggleLevelDraw();
        ASSERT_EQ(tag(), "2");
        screen->rollLevelNames();
        rolled = resultsText();
        ASSERT_FALSE(rolled.empty());
        waitOnlyBriefly(program.db.handle()); // the roll's reads put the connection's usual wait back
    }
    std::string winnersQuery() const
    {
        const LevelDrawState& draw = program.levelDraw;
        const std::string ids = draw.mustWinIds.empty() ? draw.randomIds : draw.mustWinIds + "," + draw.randomIds;
        return "select id,名称,兑奖代号 from choujiang_lb where id in(" + ids + ")";
    }
    std::string resultCount() const { return folder.query("select count(*) from lb_zhongjiang"); }

    std::string rolled;
};

// Nothing recorded, nothing shows as a result, neither this draw's winners nor an earlier draw's: the
// screen stands as it opened on the level, whether the failed draw was its first or followed a recorded one.
TEST_F(LevelStopFailureTest, AStopWhoseWriteFailsRecordsNothingAndShowsTheScreenAsItOpened)
{
    for (const bool afterARecordedDraw : {false, true}) {
        SCOPED_TRACE(afterARecordedDraw ? "after a recorded draw" : "the first draw");
        open("7", "一等奖", "2", "3");
        screen->show();
        auto* picture = control<PictureEx>("图片框_开始抽奖");
        auto* status = control<LabelEx>("标签_抽奖状态");
        ASSERT_EQ(whichStartPicture(program.programFolder, picture->image()), "design");
        ASSERT_EQ(resultsText(), "2人");
        if (afterARecordedDraw) {
            screen->toggleLevelDraw();
            screen->toggleLevelDraw();
            ASSERT_EQ(resultCount(), "2");
            ASSERT_FALSE(picture->isVisible()); // the winners' layout
        }
        const std::string recorded = folder.query("select * from lb_zhongjiang order by id");
        const std::string roster = folder.query("select id,奖项,轮数 from choujiang_lb order by id");
        fakes.messageBox.shown.clear();
        fakes.music.calls.clear();
        startAndRoll();
        {
            const StateAtTheBox atTheBox(fakes.messageBox, fakes.music, *control<Timer>("时钟1"));
            const auto held = holdDatabase(folder, program);
            screen->toggleLevelDraw();
            fakes.messageBox.onShow = nullptr;
            atTheBox.expectAtRest();
        }
        expectOneReadFailureBox(fakes.messageBox, 0, screen.get());
        EXPECT_EQ(folder.query("select * from lb_zhongjiang order by id"), recorded);
        EXPECT_EQ(folder.query("select id,奖项,轮数 from choujiang_lb order by id"), roster);
        EXPECT_EQ(tag(), "1");
        EXPECT_EQ(control<Timer>("时钟1")->period(), 0);
        EXPECT_EQ(resultsText(), "2人");
        EXPECT_EQ(whichStartPicture(program.programFolder, picture->image()), "design");
        EXPECT_TRUE(picture->isVisible());
        EXPECT_TRUE(status->isVisible());
        EXPECT_EQ(status->text().toStdString(), "抽奖马上开始！祝您抽上大奖！");
        expectSilenceAfterTheStop(fakes.music, path("Music02"));

        // The lock gone, the operator draws again and it is recorded.
        fakes.messageBox.shown.clear();
        screen->toggleLevelDraw();
        screen->toggleLevelDraw();
        EXPECT_TRUE(fakes.messageBox.shown.empty());
        EXPECT_EQ(resultCount(), afterARecordedDraw ? "4" : "2");
        EXPECT_EQ(resultsText(), folder.query("select group_concat(名称 || '  ', '') from choujiang_lb where id in(" +
                                              program.levelDraw.randomIds + ")"));
        screen.reset();
        folder.execSql("delete from lb_zhongjiang; update choujiang_lb set 奖项='0', 轮数='0'");
    }
}

TEST_F(LevelStopFailureTest, WinnersRecordedWhoseNamesCannotBeReadNeverShowAsTheRolledNames)
{
    startAndRoll();
    LockWhenRun lock(program.db.handle(), folder.databasePath(), winnersQuery());
    screen->toggleLevelDraw();
    ASSERT_TRUE(lock.locked());
    lock.release();

    expectOneReadFailureBox(fakes.messageBox, 0, screen.get());
    EXPECT_EQ(resultCount(), "2");
    EXPECT_EQ(tag(), "1");
    EXPECT_EQ(resultsText(), "") << "rolled: " << rolled;
    expectSilenceAfterTheStop(fakes.music, path("Music02"));
}

// The stop handles events while it reads the winners' names: a screen closed then gets no box and no
// music, whether the names could be read or not.
TEST_F(LevelStopFailureTest, AScreenClosedWhileTheStopReadsTheNamesGetsNoBoxAndNoMusic)
{
    for (const bool namesLocked : {false, true}) {
        SCOPED_TRACE(namesLocked ? "names locked" : "names read");
        fakes.music.calls.clear();
        open("7", "一等奖", "2", "3");
        screen->show();
        startAndRoll();
        std::unique_ptr<LockWhenRun> lock;
        if (namesLocked)
            lock = std::make_unique<LockWhenRun>(program.db.handle(), folder.databasePath(), winnersQuery());
        QMetaObject::invokeMethod(
            screen.get(), [this] { QTest::keyClick(screen.get(), Qt::Key_Escape); }, Qt::QueuedConnection);
        screen->toggleLevelDraw();
        if (lock) {
            EXPECT_TRUE(lock->locked());
            lock->release();
        }

        EXPECT_FALSE(screen->isVisible());
        EXPECT_TRUE(fakes.messageBox.shown.empty());
        EXPECT_FALSE(played(fakes.music, path("Music02")));
        EXPECT_EQ(fakes.music.calls.back().times, -1); // the rolling music was the last to start
        screen.reset();
        folder.execSql("delete from lb_zhongjiang; update choujiang_lb set 奖项='', 轮数='0'");
    }
}

class ItemStopFailureTest : public ItemDrawFixture
{
protected:
    ItemStopFailureTest()
    {
        set("wpcjbh", "1");
        controls.numberEdit->setText("A1");
    }
    // A started draw with a tick of rolling on the screen.
    void startAndRoll()
    {
        draw.toggleItemDraw();
        ASSERT_EQ(start->tag(), "2");
        ASSERT_TRUE(controls.numberEdit->isHidden());
        draw.rollItemNames();
        waitOnlyBriefly(program.db.handle()); // the tick puts the connection's usual wait back
    }
    std::string resultCount() const { return folder.query("select count(*) from lb_zhongjiang"); }
};

// R is 390: a prize of 100 % is won, one of 0.1 % never. The label shows the screen's waiting text again,
// whatever it showed when the draw started.
TEST_F(ItemStopFailureTest, AStopWhoseWriteFailsShowsNoResultAndLeavesTheNumberUnused)
{
    set("cjts", "好礼等您来拿！");
    for (const char* percent : {"100", "0.1"}) {
        SCOPED_TRACE(percent);
        folder.execSql("delete from jiangpin_lb; delete from lb_zhongjiang");
        addPrize("杯子", "5", percent);
        controls.results->setText("上一个奖品");
        fakes.messageBox.shown.clear();
        fakes.music.calls.clear();
        startAndRoll();
        {
            const StateAtTheBox atTheBox(fakes.messageBox, fakes.music, *controls.timer);
            const auto held = holdDatabase(folder, program);
            draw.toggleItemDraw();
            fakes.messageBox.onShow = nullptr;
            atTheBox.expectAtRest();
        }
        expectOneReadFailureBox(fakes.messageBox, 0, &screen);
        EXPECT_EQ(resultCount(), "0");
        EXPECT_EQ(folder.query("select 数量 || ',' || 累计 from jiangpin_lb"), "5,0");
        EXPECT_EQ(start->tag(), "1");
        EXPECT_EQ(controls.timer->period(), 0);
        EXPECT_FALSE(start->isHidden());
        EXPECT_EQ(whichStartPicture(program.programFolder, start->image()), "design");
        EXPECT_FALSE(controls.numberCaption->isHidden());
        EXPECT_FALSE(controls.numberEdit->isHidden());
        EXPECT_EQ(results(), "好礼等您来拿！");
        expectSilenceAfterTheStop(fakes.music, settingFilePath(program.programFolder, "Music02"));

        // The number was not used: the same number draws once the lock is gone.
        fakes.messageBox.shown.clear();
        drawOnce();
        EXPECT_EQ(resultCount(), "1");
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        const bool won = std::string(percent) == "100";
        EXPECT_EQ(fakes.messageBox.shown[0].title, won ? "恭喜您 :" : "提示 :");
        EXPECT_EQ(fakes.messageBox.shown[0].text, won ? "抽中了： 杯子" : " 奖品与您擦肩而过");
    }
}

// The item screen as the operator has it: a prize won, its box closed by the frame's close so that the
// prize's name stays on the label, then a second draw whose stop meets a lock.
class ItemScreenStopFailureTest : public DatabaseFixture
{
protected:
    ItemScreenStopFailureTest()
    {
        program.random.setTickCount(&fakes.tickCount); // R 390 for the first draw
        useDistinctStartPictures(program.programFolder);
        for (const char* key : {"cjckzd", "cjesc", "wpjpzt"})
            set(key, "0");
        set("kjzdsd", "1000"); // the timer runs, and no tick comes while a test runs its draws
        set("cjts", "好礼等您来拿！");
        folder.execSql("insert into jiangpin_lb(name,数量,抽中概率,状态,累计) values ('cup','5','100','0','0')");
    }
    void set(const char* key, const std::string& value) { writeSetting(program.programFolder, key, value); }
    template <typename Control> Control* find(const char* name) const
    {
        return screen->findChild<Control*>(QString::fromUtf8(name));
    }
    PictureEx* start() const { return find<PictureEx>("图片框_开始抽奖"); }
    EditboxEx* number() const { return find<EditboxEx>("编辑框_抽奖编号"); }
    LabelEx* numberCaption() const { return find<LabelEx>("标签_抽奖编号"); }
    std::string results() const { return find<LabelEx>("标签_中奖列表")->text().toStdString(); }
    std::string rows() const { return folder.query("select * from lb_zhongjiang order by id"); }
    std::string resultCount() const { return folder.query("select count(*) from lb_zhongjiang"); }

    std::unique_ptr<ItemDrawScreen> screen;
};

TEST_F(ItemScreenStopFailureTest, AFailedStopAfterAWonPrizeShowsTheScreenAsItOpened)
{
    for (const char* numbers : {"1", "0"}) {
        SCOPED_TRACE(std::string("wpcjbh ") + numbers);
        set("wpcjbh", numbers);
        const bool numbersShown = std::string(numbers) == "1";
        screen = std::make_unique<ItemDrawScreen>(program, nullptr);
        screen->show();
        ASSERT_EQ(whichStartPicture(program.programFolder, start()->image()), "design");
        ASSERT_EQ(results(), "好礼等您来拿！");
        ASSERT_EQ(number()->isVisible(), numbersShown);

        number()->setText("A1");
        fakes.messageBox.shown.clear();
        fakes.messageBox.setNextAnswer(0); // the prize's box closed by its frame: the name stays
        screen->toggleItemDraw();
        screen->toggleItemDraw();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        ASSERT_EQ(fakes.messageBox.shown[0].title, "恭喜您 :");
        ASSERT_EQ(results(), "cup");
        const std::string recorded = rows();

        number()->setText("A2");
        fakes.messageBox.shown.clear();
        fakes.music.calls.clear();
        screen->toggleItemDraw();
        ASSERT_EQ(start()->tag(), "2");
        ASSERT_FALSE(number()->isVisible());
        auto* timer = find<Timer>("时钟1");
        ASSERT_EQ(timer->period(), 1000);
        {
            const StateAtTheBox atTheBox(fakes.messageBox, fakes.music, *timer);
            const auto held = holdDatabase(folder, program);
            screen->toggleItemDraw();
            fakes.messageBox.onShow = nullptr;
            atTheBox.expectAtRest();
        }
        expectOneReadFailureBox(fakes.messageBox, 0, screen.get());
        EXPECT_EQ(rows(), recorded);
        EXPECT_EQ(folder.query("select 数量 || ',' || 累计 from jiangpin_lb"), "4,1");
        EXPECT_EQ(start()->tag(), "1");
        EXPECT_EQ(timer->period(), 0);
        EXPECT_EQ(results(), "好礼等您来拿！");
        EXPECT_TRUE(start()->isVisible());
        EXPECT_EQ(whichStartPicture(program.programFolder, start()->image()), "design");
        EXPECT_EQ(number()->isVisible(), numbersShown);
        EXPECT_EQ(numberCaption()->isVisible(), numbersShown);
        expectSilenceAfterTheStop(fakes.music, settingFilePath(program.programFolder, "Music02"));

        // The lock gone, the same number draws and it is recorded.
        fakes.messageBox.shown.clear();
        screen->toggleItemDraw();
        screen->toggleItemDraw();
        EXPECT_EQ(resultCount(), "2");
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].title, "恭喜您 :");
        EXPECT_EQ(fakes.messageBox.shown[0].text, "抽中了： cup");
        screen.reset();
        folder.execSql("delete from lb_zhongjiang; update jiangpin_lb set 数量='5', 累计='0'");
    }
}

class ItemStopReadFailureTest : public ItemStopFailureTest
{
protected:
    ItemStopReadFailureTest()
    {
        set("wpcjbh", "0");
        won = addPrize("杯子", "5", "50");
        addPrize("电视", "5", "100");
    }
    // The stop with the statement sql meeting a lock the moment it runs.
    void stopWithLockOn(const std::string& sql)
    {
        LockWhenRun lock(program.db.handle(), folder.databasePath(), sql);
        draw.toggleItemDraw();
        ASSERT_TRUE(lock.locked());
        lock.release();
    }

    std::string won;
};

TEST_F(ItemStopReadFailureTest, APrizeRecordedWhoseNameCannotBeReadNeverShowsAsTheRolledPrize)
{
    startAndRoll();
    controls.results->setText("电视"); // the last prize the roll showed
    stopWithLockOn("select id,name from jiangpin_lb where id in(" + won + ")");

    expectOneReadFailureBox(fakes.messageBox, 0, &screen);
    EXPECT_EQ(folder.query("select 奖品 from lb_zhongjiang"), won);
    EXPECT_EQ(results(), "");
    EXPECT_EQ(start->tag(), "1");
    expectSilenceAfterTheStop(fakes.music, settingFilePath(program.programFolder, "Music02"));
}

// The won prize shows with its box; the tally that cannot be read keeps what it listed, with no second box.
TEST_F(ItemStopReadFailureTest, ATallyThatCannotBeReadKeepsItsListAndThePrizeShows)
{
    draw.showPrizeTally();
    ASSERT_EQ(controls.tally->rowCount(), 2);
    startAndRoll();
    controls.results->setText("电视");
    fakes.messageBox.setNextAnswer(0); // the box closed without its button: the prize's name stays
    stopWithLockOn(itemTallyQuery);

    ASSERT_EQ(boxTitles(), std::vector<std::string>{"恭喜您 :"});
    EXPECT_EQ(fakes.messageBox.shown[0].text, "抽中了： 杯子");
    EXPECT_EQ(results(), "杯子");
    EXPECT_EQ(folder.query("select 累计 from jiangpin_lb where id=" + won), "1");
    ASSERT_EQ(controls.tally->rowCount(), 2);
    EXPECT_EQ(controls.tally->cellString(1, 2), "杯子");
    EXPECT_EQ(controls.tally->cellString(1, 3), "0");
}

int countWait(void* waits, int)
{
    ++*static_cast<int*>(waits);
    return 0; // give up at once: the test itself never waits
}

// The window never stalls on a lock held elsewhere: the tick that runs the rolling query again fails at
// once and the prize shown stays; after the lock the roll goes on, a prize and an empty label by turns.
TEST_F(ItemStopReadFailureTest, ARollTickThatMeetsALockKeepsThePrizeShownAndDoesNotWait)
{
    startAndRoll(); // tick 1: a prize
    draw.rollItemNames();
    ASSERT_EQ(results(), ""); // tick 2
    controls.results->setText("shown");
    int waits = 0;
    {
        const HeldLock held(folder.databasePath(), "BEGIN EXCLUSIVE", std::chrono::minutes(1));
        ASSERT_TRUE(held.locked());
        // Whoever waits for the lock calls the connection's busy handler: this one counts the calls.
        sqlite3_busy_handler(program.db.handle(), &countWait, &waits);
        draw.rollItemNames(); // tick 3 runs the query again
        EXPECT_EQ(results(), "shown");
        EXPECT_EQ(waits, 0);
    }
    draw.rollItemNames();
    EXPECT_TRUE(results() == "杯子" || results() == "电视") << results();
    draw.rollItemNames();
    EXPECT_EQ(results(), "");
    EXPECT_EQ(start->tag(), "2");
}

} // namespace
} // namespace sortivo::test

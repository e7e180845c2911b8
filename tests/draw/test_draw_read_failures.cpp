// The draws under a lock that another program holds longer than the connection waits: a read that fails
// is never taken for an empty result. The draw shows the failure's code, fixes nothing, and the same
// action succeeds once the lock is gone.
#include "draw/ItemDrawFixture.h"
#include "draw/LevelDraw.h"
#include "draw/LevelDrawFixture.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Timer.h"
#include "support/ReadFailures.h"

#include <functional>
#include <memory>

namespace sortivo::test
{
namespace
{

class LevelStartUnderLockTest : public LevelDrawFixture
{
protected:
    LevelStartUnderLockTest() { waitOnlyBriefly(program.db.handle()); }

    void expectNothingFixed()
    {
        EXPECT_EQ(tag(), "1");
        EXPECT_TRUE(fakes.music.calls.empty());
        EXPECT_EQ(control<Timer>("时钟1")->period(), 0);
        EXPECT_EQ(program.levelDraw.mustWinSql, "");
        EXPECT_EQ(program.levelDraw.randomSql, "");
    }
};

TEST_F(LevelStartUnderLockTest, ReservedParticipantsAreNotPassedOverForRandomWinners)
{
    std::string reserved;
    for (int i = 0; i < 10; ++i)
        reserved += (reserved.empty() ? "" : ",") + addParticipant("必" + std::to_string(i), 0, 7, 1);
    for (int i = 0; i < 60; ++i)
        addParticipant("随" + std::to_string(i));
    open("7", "一等奖", "50", "1");

    {
        // Only the reserved read meets the lock: the random query after it would find the roster free.
        const auto held = holdDatabase(folder, program);
        ASSERT_TRUE(held->locked());
        failOnlyTheFirstBlockedStatement(program.db.handle(), *held);
        screen->toggleLevelDraw();
    }
    expectOneReadFailureBox(fakes.messageBox, 0, screen.get());
    expectNothingFixed();
    waitOnlyBriefly(program.db.handle());

    fakes.messageBox.shown.clear();
    screen->toggleLevelDraw();
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    ASSERT_EQ(tag(), "2");
    EXPECT_EQ(program.levelDraw.mustWinIds, reserved);
    screen->toggleLevelDraw();
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang"), "50");
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang where yh_id in(" + reserved + ")"), "10");
}

// A lock at the random query (the reserved one already read) is no "too few participants".
TEST_F(LevelStartUnderLockTest, ALockAtTheRandomQueryIsNoShortPool)
{
    for (int i = 0; i < 3; ++i)
        addParticipant("随" + std::to_string(i));
    open("7", "一等奖", "2", "1");
    std::unique_ptr<HeldLock> held;
    // The lock comes while the start handles pending events before its random query, once the reserved
    // query has been read.
    const std::string reservedQuery =
        "select id,轮数 from choujiang_lb where 必中待定 in('7','7') and 轮数<必中轮数 and 轮数<1 and  状态='0'";
    std::function<void()> lockAfterReserved = [&] {
        if (ran(reservedQuery))
            held = holdDatabase(folder, program);
        else
            QMetaObject::invokeMethod(screen.get(), lockAfterReserved, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(screen.get(), lockAfterReserved, Qt::QueuedConnection);
    screen->toggleLevelDraw();
    ASSERT_TRUE(held && held->locked());
    expectOneReadFailureBox(fakes.messageBox, 0, screen.get());
    expectNothingFixed();
}

TEST_F(LevelStartUnderLockTest, TheDrawnOutCheckFailsAsAFailureNotAsNotDrawnOut)
{
    set("cjjccw", "1");
    addParticipant("甲", 1);
    addParticipant("乙");
    open("7", "一等奖", "1", "1");
    folder.execSql("update choujiang_lb set 奖项='7'");
    {
        const auto held = holdDatabase(folder, program);
        screen->toggleLevelDraw();
    }
    expectOneReadFailureBox(fakes.messageBox, 0, screen.get());
    expectNothingFixed();
    EXPECT_EQ(statementsSince(0).size(), 1u); // no reserved or random query after the failed check
}

class ItemDrawUnderLockTest : public ItemDrawFixture
{
protected:
    ItemDrawUnderLockTest()
    {
        waitOnlyBriefly(program.db.handle());
        set("wpcjbh", "1");
        addPrize("杯子", "5", "100");
    }
    std::string resultRows() const { return folder.query("select count(*) from lb_zhongjiang"); }
    void expectNothingFixed()
    {
        EXPECT_EQ(start->tag(), "1");
        EXPECT_TRUE(fakes.music.calls.empty());
        EXPECT_EQ(controls.timer->period(), 0);
        EXPECT_EQ(program.itemDraw.pendingSql, "");
    }
};

TEST_F(ItemDrawUnderLockTest, AUsedNumberIsNotTakenForUnusedWhileTheRegisterIsLocked)
{
    folder.execSql("insert into lb_zhongjiang(抽奖方式,抽奖编号,奖品) values ('物品抽奖','A7','1')");
    controls.numberEdit->setText("A7");
    {
        // Only the number check meets the lock: the prize walk after it would find the stock.
        const auto held = holdDatabase(folder, program);
        failOnlyTheFirstBlockedStatement(program.db.handle(), *held);
        draw.toggleItemDraw();
    }
    expectOneReadFailureBox(fakes.messageBox, 0, &screen);
    expectNothingFixed();
    waitOnlyBriefly(program.db.handle());

    fakes.messageBox.shown.clear();
    draw.toggleItemDraw(); // the lock is gone: the number's use shows
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, "【  该编号已经抽奖过  】 ");
    EXPECT_EQ(resultRows(), "1");
}

TEST_F(ItemDrawUnderLockTest, ALockedStockIsNoEmptyStockAndFixesNoPrize)
{
    set("wpcjbh", "0");
    controls.results->setText("好礼等您来拿！");
    {
        const auto held = holdDatabase(folder, program);
        draw.toggleItemDraw();
    }
    expectOneReadFailureBox(fakes.messageBox, 0, &screen);
    expectNothingFixed();
    EXPECT_EQ(controls.results->text().toStdString(), "好礼等您来拿！");

    fakes.messageBox.shown.clear();
    draw.toggleItemDraw();
    EXPECT_EQ(start->tag(), "2");
    draw.toggleItemDraw();
    EXPECT_EQ(resultRows(), "1");
    EXPECT_EQ(folder.query("select 数量 from jiangpin_lb"), "4");
}

// The prize is recorded before its name is read: a lock on that read shows as a failure, not as a prize
// without a name.
TEST_F(ItemDrawUnderLockTest, TheWonPrizesNameUnderALockShowsTheFailureNotAnEmptyPrize)
{
    set("wpcjbh", "0");
    draw.toggleItemDraw();
    ASSERT_EQ(start->tag(), "2");
    const std::string prizeId = folder.query("select id from jiangpin_lb");
    LockWhenRun lock(program.db.handle(), folder.databasePath(),
                     "select id,name from jiangpin_lb where id in(" + prizeId + ")");
    draw.toggleItemDraw();
    ASSERT_TRUE(lock.locked());
    lock.release();
    expectOneReadFailureBox(fakes.messageBox, 0, &screen);
    EXPECT_EQ(resultRows(), "1");
    EXPECT_EQ(start->tag(), "1");
}

} // namespace
} // namespace sortivo::test

// The level roll's ids, read away from the window on a connection of their own: what the ticks show while
// the read runs, a read that ends after its draw, and a read cancelled half-way.
#include "draw/LevelDrawFixture.h"
#include "draw/RollIds.h"
#include "draw/RollPool.h"
#include "platform/services/ThreadWork.h"

#include <deque>
#include <thread>

namespace sortivo::test
{
namespace
{

// Background work held back until the test runs it, on the test's own thread.
class HeldBackWork : public BackgroundWork
{
public:
    std::future<void> start(std::function<void()> work) override
    {
        pending.emplace_back(std::move(work));
        return pending.back().get_future();
    }
    void runAll()
    {
        for (; !pending.empty(); pending.pop_front())
            pending.front()();
    }
    std::deque<std::packaged_task<void()>> pending;
};

class RollPoolTest : public LevelDrawFixture
{
protected:
    RollPoolTest()
    {
        for (const char* name : {"甲", "乙", "丙", "丁"})
            addParticipant(name);
    }
    int shownNames() const
    {
        const QString text = QString::fromStdString(resultsText());
        return text.endsWith("人") ? 0 : int(text.split("  ").size());
    }
};

// A tick whose ids are still being read shows nothing new and runs nothing on the program's connection;
// the first tick after the read rolls.
TEST_F(RollPoolTest, TicksBeforeTheIdsAreReadKeepTheNamesAndRunNothing)
{
    HeldBackWork background;
    program.services.background = &background;
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "2");
    ASSERT_EQ(background.pending.size(), 1u);

    const std::size_t mark = statements.size();
    for (int i = 0; i < 3; ++i)
        screen->rollLevelNames();
    EXPECT_EQ(resultsText(), "2人");
    EXPECT_EQ(statementsSince(mark).size(), 0u);
    EXPECT_EQ(background.pending.size(), 1u) << "one read, not one per tick";

    background.runAll();
    screen->rollLevelNames();
    EXPECT_EQ(shownNames(), 2);
}

// The stop and the closing of the screen let go of a read still running: the draw stops as ever, and the
// read, when it ends later, changes nothing.
TEST_F(RollPoolTest, AReadThatEndsAfterItsDrawStoppedOrItsScreenClosedChangesNothing)
{
    HeldBackWork background;
    program.services.background = &background;
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "1");
    const std::string winners = resultsText();
    EXPECT_EQ(QString::fromStdString(winners).split("  ", Qt::SkipEmptyParts).size(), 2);
    background.runAll();
    EXPECT_EQ(resultsText(), winners);

    screen->toggleLevelDraw();
    ASSERT_EQ(background.pending.size(), 1u);
    screen.reset();
    background.runAll();
}

// On threads of their own: the ticks roll once the read has ended, and a screen closed while its read may
// still run waits for it. (Run under a thread sanitizer, this finds races between the two.)
TEST_F(RollPoolTest, OnAThreadTheRollStartsOnceTheReadHasEnded)
{
    ThreadWork background;
    program.services.background = &background;
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    const std::size_t mark = statements.size();
    int waitingTicks = 0;
    for (; shownNames() == 0; ++waitingTicks) {
        screen->rollLevelNames();
        std::this_thread::yield();
    }
    // Only the tick that rolled read names, by id.
    EXPECT_EQ(statementsSince(mark).size(), 1u) << waitingTicks << " ticks waited";
    screen->toggleLevelDraw();
    EXPECT_EQ(results("count(*)"), "2");

    screen->toggleLevelDraw();
    screen.reset();
}

TEST_F(RollPoolTest, ACancelledReadEndsWithoutIds)
{
    folder.execSql("with recursive n(i) as (select 1 union all select i+1 from n where i<300) "
                   "insert into choujiang_lb(名称,兑奖代号) select 'p' || i, 'c' || i from n");
    std::atomic<bool> cancelled = false;
    const auto ids = readRollIds(folder.databasePath(), 3, cancelled);
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(ids->size(), 304u);

    cancelled = true;
    EXPECT_FALSE(readRollIds(folder.databasePath(), 3, cancelled).has_value());
    EXPECT_FALSE(readRollIds(folder.path() + "/no such file", 3, false).has_value());
}

} // namespace
} // namespace sortivo::test

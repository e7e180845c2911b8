// The level roll's ids, read away from the window on a connection of their own: what the ticks show while
// the read runs, a read that the stop or the closing of the screen leaves running, and a read cancelled
// half-way.
#include "draw/LevelDrawFixture.h"
#include "draw/RollIds.h"
#include "draw/RollPool.h"
#include "platform/services/ThreadWork.h"
#include "support/HeldLock.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>

namespace sortivo::test
{
namespace
{

// How long a test waits for what another thread must do: the limit only ends a hang.
constexpr auto hangLimit = std::chrono::seconds(60);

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

// Watches every check the roll's id reads make of their cancel flag, on whichever thread reads: counts
// them and those that found the flag unset, and can hold a read at its holdAt-th check until the flag is
// set. A read held there is mid-statement and holds the file, as a read of a large roster holds it for a
// while. A read that outlives the watch finds what it records still there.
class ReadChecks
{
public:
    explicit ReadChecks(int holdAt = 0)
    {
        watchRollReadChecks([seen = m_seen, holdAt](const std::atomic<bool>& cancelled) {
            const int check = ++seen->checks;
            if (!cancelled)
                ++seen->unset;
            if (check != holdAt)
                return;
            seen->held.set_value();
            const auto limit = std::chrono::steady_clock::now() + hangLimit;
            while (!cancelled && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            seen->writtenBeforeCancel = seen->written.load();
            seen->cancelledWhileHeld = cancelled.load();
        });
    }
    ~ReadChecks()
    {
        watchRollReadChecks({});
        if (m_writer)
            sqlite3_update_hook(m_writer, nullptr, nullptr);
    }
    ReadChecks(const ReadChecks&) = delete;
    ReadChecks& operator=(const ReadChecks&) = delete;

    // Notes the first row that db changes, so that a held read can tell whether a write came before its
    // cancel.
    void watchWrites(sqlite3* db)
    {
        m_writer = db;
        sqlite3_update_hook(
            db,
            [](void* written, int, const char*, const char*, sqlite3_int64) {
                *static_cast<std::atomic<bool>*>(written) = true;
            },
            &m_seen->written);
    }
    // Waits for a read to come to the held check.
    bool held() { return m_held.wait_for(hangLimit) == std::future_status::ready; }

    int checks() const { return m_seen->checks; }
    int unset() const { return m_seen->unset; }
    bool cancelledWhileHeld() const { return m_seen->cancelledWhileHeld; }
    bool writtenBeforeCancel() const { return m_seen->writtenBeforeCancel; }

private:
    struct Seen {
        std::atomic<int> checks{0};
        std::atomic<int> unset{0};
        std::promise<void> held;
        std::atomic<bool> written{false};
        std::atomic<bool> cancelledWhileHeld{false};
        std::atomic<bool> writtenBeforeCancel{false};
    };
    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
    std::future<void> m_held = m_seen->held.get_future();
    sqlite3* m_writer = nullptr;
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
    void addRoster(int count)
    {
        folder.execSql("with recursive n(i) as (select 1 union all select i+1 from n where i<" + std::to_string(count) +
                       ") insert into choujiang_lb(名称,兑奖代号) select 'p' || i, 'c' || i from n");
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

// The stop and the closing of the screen cancel a read they leave behind: run after them, it ends at the
// first check of its flag instead of reading a roster that nothing will show, and it writes only into
// what it shares with the pool, which may be gone.
TEST_F(RollPoolTest, AReadLeftByTheStopOrTheClosingEndsAtItsFirstCheck)
{
    addRoster(1000);
    HeldBackWork background;
    program.services.background = &background;
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "1");
    EXPECT_EQ(QString::fromStdString(resultsText()).split("  ", Qt::SkipEmptyParts).size(), 2)
        << "the stop shows its winners whether or not the roll's ids were read";

    const auto expectCancelled = [&](const char* leftBy) {
        SCOPED_TRACE(leftBy);
        ASSERT_EQ(background.pending.size(), 1u);
        const ReadChecks checks;
        background.runAll();
        ASSERT_GT(checks.checks(), 0) << "a roster this size makes the read check its flag";
        EXPECT_EQ(checks.unset(), 0) << "the read made " << checks.unset()
                                     << " checks with its flag unset: it was never cancelled";
    };
    expectCancelled("left by the stop");

    screen->toggleLevelDraw();
    screen.reset();
    expectCancelled("left by the closed screen");
}

// A read running on its own thread when the draw stops or its screen closes, held mid-statement and so
// holding the file: the stop cancels it and waits for its end before it writes, so the write never meets
// it; the closing cancels it and waits too, so no read outlives its screen. Steps are counted, not timed.
TEST_F(RollPoolTest, TheStopAndTheClosingEndARunningReadBeforeGoingOn)
{
    addRoster(20000);
    ThreadWork background;
    program.services.background = &background;
    // A write that meets the held read fails after a moment rather than after the program's lock wait.
    waitOnlyBriefly(program.db.handle());
    constexpr int holdAt = 20;

    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "close");
        ReadChecks checks(holdAt);
        checks.watchWrites(program.db.handle());
        open("7", "一等奖", "2", "3");
        screen->toggleLevelDraw();
        ASSERT_TRUE(checks.held()) << "the read never came to its check " << holdAt;

        if (stop)
            screen->toggleLevelDraw();
        else
            screen.reset();
        ASSERT_TRUE(checks.cancelledWhileHeld()) << "the read held at its check " << holdAt << " was never cancelled";
        EXPECT_EQ(checks.checks(), holdAt) << "the read went on after the check it was held at";
        if (stop) {
            EXPECT_FALSE(checks.writtenBeforeCancel()) << "the stop wrote while the read still ran";
            EXPECT_EQ(results("count(*)"), "2");
            EXPECT_TRUE(fakes.messageBox.shown.empty()) << fakes.messageBox.shown.front().text;
        } else {
            const HeldLock writer(folder.databasePath(), "BEGIN EXCLUSIVE", std::chrono::milliseconds(0));
            EXPECT_TRUE(writer.locked()) << "the closed screen's read still holds the file";
        }
    }
}

// On threads of their own: the ticks roll once the read has ended. (Run under a thread sanitizer, this
// finds races between the two.)
TEST_F(RollPoolTest, OnAThreadTheRollStartsOnceTheReadHasEnded)
{
    ThreadWork background;
    program.services.background = &background;
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    const std::size_t mark = statements.size();
    int waitingTicks = 0;
    const auto limit = std::chrono::steady_clock::now() + hangLimit;
    for (; shownNames() == 0; ++waitingTicks) {
        ASSERT_TRUE(std::chrono::steady_clock::now() < limit)
            << "no tick rolled names in " << waitingTicks << " ticks: the read never ended";
        screen->rollLevelNames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Only the tick that rolled read names, by id.
    EXPECT_EQ(statementsSince(mark).size(), 1u) << waitingTicks << " ticks waited";
    screen->toggleLevelDraw();
    EXPECT_EQ(results("count(*)"), "2");
}

TEST_F(RollPoolTest, ACancelledReadEndsWithoutIds)
{
    addRoster(300);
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

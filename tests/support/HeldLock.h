#pragma once
// Another process's hold on the database for a moment (a viewer reading, a backup, a second writer): a
// connection of its own on a thread of its own takes the lock with the statement given, keeps it for the
// time given or until release(), then ends its transaction. The constructor returns once the lock is held.

#include <chrono>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace sortivo::test
{

class HeldLock
{
public:
    HeldLock(const std::string& databasePath, const std::string& takeLock, std::chrono::milliseconds hold)
    {
        std::promise<bool> taken;
        std::future<bool> isTaken = taken.get_future();
        m_thread = std::thread(
            [databasePath, takeLock, hold, taken = std::move(taken), released = m_released.get_future()]() mutable {
                sqlite3* other = nullptr;
                const bool locked = sqlite3_open(databasePath.c_str(), &other) == SQLITE_OK &&
                                    sqlite3_exec(other, takeLock.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
                taken.set_value(locked);
                released.wait_for(hold);
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(other);
            });
        m_locked = isTaken.get();
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool locked() const { return m_locked; }

    // Ends the hold now; returns once the lock is gone.
    void release()
    {
        if (!m_thread.joinable())
            return;
        m_released.set_value();
        m_thread.join();
    }

private:
    std::promise<void> m_released;
    std::thread m_thread;
    bool m_locked = false;
};

// A lock that outlasts every wait of the connection: the connection waits only a moment for it, so a
// test sees the failure of a long lock without waiting the program's full lock wait.
inline void waitOnlyBriefly(sqlite3* db)
{
    sqlite3_busy_timeout(db, 50);
}

// A lock that ends right after the first statement of db that meets it has failed: only that one read
// fails, and every read after it finds the database free.
inline void failOnlyTheFirstBlockedStatement(sqlite3* db, HeldLock& held)
{
    sqlite3_busy_handler(
        db,
        [](void* lock, int) {
            static_cast<HeldLock*>(lock)->release();
            return 0;
        },
        &held);
}

// Takes the lock the moment db begins to run the statement sql (its run-th run: a large result is counted on
// one run and read on the next), before that statement has any lock of its own: the statement meets the
// lock as if another program had taken it just then.
class LockWhenRun
{
public:
    LockWhenRun(sqlite3* db, std::string databasePath, std::string sql, int run = 1)
        : m_db(db), m_databasePath(std::move(databasePath)), m_sql(std::move(sql)), m_runsLeft(run)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &LockWhenRun::begun, this);
    }
    ~LockWhenRun() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    LockWhenRun(const LockWhenRun&) = delete;
    LockWhenRun& operator=(const LockWhenRun&) = delete;

    bool locked() const { return m_held && m_held->locked(); }
    void release()
    {
        if (m_held)
            m_held->release();
    }

private:
    static int begun(unsigned, void* context, void* stmt, void*)
    {
        auto* self = static_cast<LockWhenRun*>(context);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (!self->m_held && sql && self->m_sql == sql && --self->m_runsLeft == 0)
            self->m_held = std::make_unique<HeldLock>(self->m_databasePath, "BEGIN EXCLUSIVE", std::chrono::minutes(1));
        return 0;
    }

    sqlite3* m_db;
    std::string m_databasePath;
    std::string m_sql;
    int m_runsLeft;
    std::unique_ptr<HeldLock> m_held;
};

} // namespace sortivo::test

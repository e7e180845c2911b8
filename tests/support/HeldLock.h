#pragma once
// Another process's hold on the database for a moment (a viewer reading, a backup, a second writer): a
// connection of its own on a thread of its own takes the lock with the statement given, keeps it for the
// time given, then ends its transaction. The constructor returns once the lock is held.

#include <chrono>
#include <future>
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
        m_thread = std::thread([databasePath, takeLock, hold, taken = std::move(taken)]() mutable {
            sqlite3* other = nullptr;
            const bool locked = sqlite3_open(databasePath.c_str(), &other) == SQLITE_OK &&
                                sqlite3_exec(other, takeLock.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
            taken.set_value(locked);
            std::this_thread::sleep_for(hold);
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        });
        m_locked = isTaken.get();
    }
    ~HeldLock() { m_thread.join(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool locked() const { return m_locked; }

private:
    std::thread m_thread;
    bool m_locked = false;
};

} // namespace sortivo::test

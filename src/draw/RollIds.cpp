#include "draw/RollIds.h"

#include "common/Texts.h"

#include <algorithm>
#include <mutex>
#include <sqlite3.h>
#include <utility>

namespace sortivo
{
namespace
{

// Room for this many ids at most is reserved ahead; a roster beyond it grows the vector as it is read.
constexpr std::uint64_t reserveLimit = std::uint64_t(1) << 24;

// Steps the one statement of sql to its end, handing each row to onRow. False when it fails before the end.
template <class OnRow> bool eachRow(sqlite3* db, const char* sql, OnRow onRow)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK || !stmt)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        onRow(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// The ids are the table's integer keys, so the span from the least to the greatest bounds their count.
// Room reserved is only touched as far as the ids fill it; growing the vector instead costs a sixth of the
// read on top.
std::size_t idRoom(sqlite3* db)
{
    std::uint64_t span = 0;
    eachRow(db, "select (select min(id) from choujiang_lb),(select max(id) from choujiang_lb)", [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_NULL)
            span = std::uint64_t(sqlite3_column_int64(row, 1)) - std::uint64_t(sqlite3_column_int64(row, 0)) + 1;
    });
    return std::size_t(std::min(span, reserveLimit));
}

// What watchRollReadChecks set last; reads begin on threads of their own.
std::mutex watchMutex;
RollReadCheck watchedChecks;

struct Progress {
    const std::atomic<bool>& cancelled;
    RollReadCheck watch;
};

int stopWhenCancelled(void* context)
{
    const Progress& progress = *static_cast<const Progress*>(context);
    if (progress.watch)
        progress.watch(progress.cancelled);
    return progress.cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

std::optional<std::vector<std::int64_t>> readRollIds(const std::string& databasePath, std::int32_t roundsBound,
                                                     const std::atomic<bool>& cancelled)
{
    // Used by one thread alone, so no step takes the connection's mutex. No busy timeout: a lock held
    // elsewhere fails the read at once.
    sqlite3* db = nullptr;
    std::optional<std::vector<std::int64_t>> ids;
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        Progress progress{cancelled, {}};
        {
            const std::lock_guard lock(watchMutex);
            progress.watch = watchedChecks;
        }
        sqlite3_progress_handler(db, 256, &stopWhenCancelled, &progress);
        std::vector<std::int64_t> read;
        read.reserve(idRoom(db));
        const std::string sql = "select id from choujiang_lb where 轮数<" + toText(roundsBound) + " and  状态='0'";
        if (eachRow(db, sql.c_str(), [&](sqlite3_stmt* row) { read.push_back(sqlite3_column_int64(row, 0)); })) {
            // Room reserved for gaps of deleted rows is given back when they are many.
            if (read.capacity() > 2 * read.size())
                read.shrink_to_fit();
            ids = std::move(read);
        }
    }
    sqlite3_close(db);
    return ids;
}

void watchRollReadChecks(RollReadCheck check)
{
    const std::lock_guard lock(watchMutex);
    watchedChecks = std::move(check);
}

} // namespace sortivo

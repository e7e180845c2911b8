#include "common/SqliteDB.h"

#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <vector>

namespace sortivo
{
namespace
{

// An empty file would open as an empty database; the program never creates one, so it is no database.
bool isReadableFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0 || error)
        return false;
    std::ifstream probe(path, std::ios::binary);
    return probe.is_open();
}

// Reading the schema makes SQLite look at the file header, so a file that is no database fails here
// rather than at the first query of the program.
bool readsAsDatabase(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return ok;
}

bool equalsIgnoringAsciiCase(const std::string& a, const char* b)
{
    const std::string_view other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

constexpr std::size_t maxMessageBytes = 199;

// Another process may hold the file for a moment (a viewer, a backup): every statement waits this long for
// its lock before it fails with SQLITE_BUSY.
constexpr int lockWaitMilliseconds = 5000;

// 32 MiB: an event of 100,000 participants and as many results (13 MB) fits whole, and a batch of a
// million rows, whose new pages fill the cache, still adds less than 50 MB to the program.
constexpr const char* cacheSizePragma = "PRAGMA cache_size=-32768";

} // namespace

SqliteDB::~SqliteDB()
{
    Close();
}

bool SqliteDB::Open(const std::string& fileName, bool create)
{
    Close();
    const bool memory = fileName.empty() || fileName == ":memory:";
    if (memory && !create)
        return false;
    const std::string path = memory ? std::string(":memory:") : toFileSystemPath(fileName);
    if (!memory && !create && !isReadableFile(path))
        return false;

    int flags = SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db, lockWaitMilliseconds) != SQLITE_OK || !readsAsDatabase(db)) {
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_exec(db, cacheSizePragma, nullptr, nullptr, nullptr);
    db_ = db;
    return true;
}

void SqliteDB::Close()
{
    // close_v2: a statement still open on the shared record set keeps the connection alive until it goes.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDB::Exec(const std::string& sql)
{
    if (!db_ || sql.empty())
        return false;
    const char* tail = sql.c_str();
    const char* const end = tail + sql.size();
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        // Read up to the terminating zero, in place: given a length that leaves the zero out, SQLite copies
        // the whole rest of the text before every statement.
        if (sqlite3_prepare_v2(db_, tail, -1, &stmt, &next) != SQLITE_OK)
            return false;
        if (stmt) {
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            // finalize leaves the failed step's code and message on the connection for ErrorCode.
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                return false;
        }
        if (next == tail)
            break;
        tail = next;
    }
    return true;
}

bool SqliteDB::ExecRows(const std::string& sql, const RowValues& nextRow)
{
    if (!db_)
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK || !stmt)
        return false;
    std::vector<std::string> values;
    bool ok = true;
    while (ok && nextRow(values)) {
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i) + 1, values[i].data(), static_cast<int>(values[i].size()),
                              SQLITE_STATIC);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        if (ok) {
            sqlite3_reset(stmt);
            // The bound texts belong to values, which the next row rewrites.
            sqlite3_clear_bindings(stmt);
        }
    }
    // finalize leaves the failed step's code and message on the connection for ErrorCode.
    sqlite3_finalize(stmt);
    return ok;
}

bool SqliteDB::BeginTransaction()
{
    return Exec("BEGIN TRANSACTION ");
}
bool SqliteDB::CommitTransaction()
{
    return Exec("COMMIT TRANSACTION ");
}
bool SqliteDB::RollbackTransaction()
{
    return Exec("ROLLBACK TRANSACTION ");
}

SqliteDB::NoLockWait::NoLockWait(SqliteDB& db) : db_(db)
{
    if (db_.db_)
        sqlite3_busy_timeout(db_.db_, 0);
}

SqliteDB::NoLockWait::~NoLockWait()
{
    if (db_.db_)
        sqlite3_busy_timeout(db_.db_, lockWaitMilliseconds);
}

int SqliteDB::ErrorCode() const
{
    return db_ ? sqlite3_errcode(db_) : 0;
}

std::string SqliteDB::ErrorMessage() const
{
    if (!db_)
        return {};
    std::string message = sqlite3_errmsg(db_);
    if (equalsIgnoringAsciiCase(message, "not an error"))
        return {};
    if (message.size() > maxMessageBytes) {
        // Cut before the UTF-8 character that the limit would split.
        std::size_t cut = maxMessageBytes;
        while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
            --cut;
        message.resize(cut);
    }
    return message;
}

} // namespace sortivo

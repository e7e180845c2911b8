#pragma once
// The one connection to the event database: a thin layer over the SQLite C API.

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace sortivo
{

class SqliteDB
{
public:
    SqliteDB() = default;
    ~SqliteDB();
    SqliteDB(const SqliteDB&) = delete;
    SqliteDB& operator=(const SqliteDB&) = delete;

    // Closes any open connection first. Without create the file must already exist and be a database.
    bool Open(const std::string& fileName, bool create = false);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs the statements separated by ";" in order; stops at the first failing one.
    bool Exec(const std::string& sql);
    // Fills values with the texts of the next row, one per "?" of the statement; false after the last row.
    using RowValues = std::function<bool(std::vector<std::string>& values)>;
    // Prepares the one statement of sql once and runs it for every row of nextRow with its values bound;
    // stops at the first failing row.
    bool ExecRows(const std::string& sql, const RowValues& nextRow);
    bool BeginTransaction();
    bool CommitTransaction();
    bool RollbackTransaction();

    // Of the most recent call; 0 and empty with no connection.
    int ErrorCode() const;
    std::string ErrorMessage() const;

    sqlite3* handle() const { return db_; }

    // While it lives, a statement that meets another connection's lock fails at once (SQLITE_BUSY) rather
    // than waiting for it: for reads that only show something and must never hold up the window. The
    // connection's usual wait comes back when it goes. Not to be nested.
    class NoLockWait
    {
    public:
        explicit NoLockWait(SqliteDB& db);
        ~NoLockWait();
        NoLockWait(const NoLockWait&) = delete;
        NoLockWait& operator=(const NoLockWait&) = delete;

    private:
        SqliteDB& db_;
    };

private:
    sqlite3* db_ = nullptr;
};

} // namespace sortivo

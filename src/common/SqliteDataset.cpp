#include "common/SqliteDataset.h"

#include "common/SqliteDB.h"

#include <sqlite3.h>

namespace sortivo
{
namespace
{

bool sameNameIgnoringAsciiCase(const char* a, const std::string& b)
{
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    std::size_t i = 0;
    for (; a[i] != '\0'; ++i) {
        if (i >= b.size() || lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == b.size();
}

} // namespace

SqliteDataset::~SqliteDataset()
{
    Close();
}

bool SqliteDataset::Open(const std::string& sql, SqliteDB& db)
{
    if (sql.empty())
        return false;
    Close();
    if (!db.IsOpen())
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    stmt_ = stmt;
    return stmt_ != nullptr; // a text of blanks or comments prepares to no statement
}

bool SqliteDataset::Rewind()
{
    hasRow_ = false;
    if (!stmt_)
        return false;
    sqlite3_reset(stmt_);
    int count = 0;
    int rc = sqlite3_step(stmt_);
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    while (rc == SQLITE_ROW) {
        ++count;
        rc = sqlite3_step(stmt_);
    }
    sqlite3_reset(stmt_);
    rowCount_ = count;
    atEnd_ = count == 0;
    return ok;
}

bool SqliteDataset::Next()
{
    hasRow_ = false;
    if (!stmt_)
        return false;
    if (atEnd_) {
        sqlite3_reset(stmt_);
        atEnd_ = false;
    }
    if (sqlite3_step(stmt_) == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    atEnd_ = true; // the end, or a failed step: the next step starts over
    return false;
}

std::string SqliteDataset::ReadText(const std::string& column) const
{
    if (!stmt_ || !hasRow_)
        return {};
    const int columns = sqlite3_column_count(stmt_);
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(stmt_, i);
        if (!name || !sameNameIgnoringAsciiCase(name, column))
            continue;
        const unsigned char* text = sqlite3_column_text(stmt_, i);
        if (!text)
            return {};
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
    }
    return {};
}

bool SqliteDataset::Close()
{
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    rowCount_ = 0;
    atEnd_ = false;
    hasRow_ = false;
    return true;
}

} // namespace sortivo

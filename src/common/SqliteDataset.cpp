#include "common/SqliteDataset.h"

#include "common/SqliteDB.h"

#include <algorithm>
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
    for (int i = 0; stmt_ && i < sqlite3_column_count(stmt_); ++i) {
        const char* name = sqlite3_column_name(stmt_, i);
        columnNames_.emplace_back(name ? name : "");
    }
    return stmt_ != nullptr; // a text of blanks or comments prepares to no statement
}

bool SqliteDataset::Rewind()
{
    hasRow_ = false;
    dropRows();
    if (!stmt_)
        return false;
    sqlite3_reset(stmt_);
    const int columns = int(columnNames_.size());

    int count = 0;
    bool keep = true;
    int rc = sqlite3_step(stmt_);
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    while (rc == SQLITE_ROW) {
        ++count;
        if (keep && std::max(columns, 1) * count > keptCellsLimit) {
            keep = false;
            keptRows_.clear();
        }
        if (keep) {
            std::vector<std::string>& row = keptRows_.emplace_back();
            row.reserve(std::size_t(columns));
            for (int i = 0; i < columns; ++i) {
                const unsigned char* text = sqlite3_column_text(stmt_, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                                 text ? std::size_t(sqlite3_column_bytes(stmt_, i)) : 0);
            }
        }
        rc = sqlite3_step(stmt_);
    }
    sqlite3_reset(stmt_);
    rowCount_ = count;
    atEnd_ = count == 0;
    readingKeptRows_ = keep && count > 0;
    if (!readingKeptRows_)
        keptRows_.clear();
    return ok;
}

bool SqliteDataset::Next()
{
    hasRow_ = false;
    if (!stmt_)
        return false;
    if (readingKeptRows_) {
        if (nextKeptRow_ < keptRows_.size()) {
            ++nextKeptRow_;
            hasRow_ = true;
            return true;
        }
        // The end of the counted rows: from here on the statement itself, which starts over.
        dropRows();
        atEnd_ = true;
        return false;
    }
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

int SqliteDataset::columnIndex(const std::string& column) const
{
    for (std::size_t i = 0; i < columnNames_.size(); ++i)
        if (sameNameIgnoringAsciiCase(columnNames_[i].c_str(), column))
            return int(i);
    return -1;
}

std::string SqliteDataset::ReadText(const std::string& column) const
{
    if (!stmt_ || !hasRow_)
        return {};
    const int i = columnIndex(column);
    if (i < 0)
        return {};
    if (readingKeptRows_)
        return keptRows_[nextKeptRow_ - 1][std::size_t(i)];
    const unsigned char* text = sqlite3_column_text(stmt_, i);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(stmt_, i)));
}

void SqliteDataset::dropRows()
{
    keptRows_.clear();
    readingKeptRows_ = false;
    nextKeptRow_ = 0;
}

bool SqliteDataset::Close()
{
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    dropRows();
    columnNames_.clear();
    rowCount_ = 0;
    atEnd_ = false;
    hasRow_ = false;
    return true;
}

} // namespace sortivo

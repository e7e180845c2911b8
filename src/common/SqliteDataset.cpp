#include "common/SqliteDataset.h"

#include "common/SqliteDB.h"

#include <algorithm>
#include <sqlite3.h>

namespace sortivo
{
namespace
{

// Rewind runs the whole statement to count it. A small result keeps the rows of that run, so the rows
// read after it need no second run; a large one is stepped again as it is read. Small is counted in
// cells: a level draw's 10,000 winners of two columns are read from one run.
constexpr int keptCellsLimit = 32768;
constexpr std::size_t keptTextRoom = 4 << 20;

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
    const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        // SQLITE_ERROR is a text that is no query here; anything else (a lock on the schema, I/O) is a
        // read that could not be made.
        if (rc != SQLITE_ERROR)
            failureCode_ = rc;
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
    failureCode_ = 0;
    const int columns = int(columnNames_.size());

    int count = 0;
    bool keep = true;
    int rc = sqlite3_step(stmt_);
    while (rc == SQLITE_ROW) {
        ++count;
        if (keep && std::max(columns, 1) * count > keptCellsLimit) {
            keep = false;
            dropRows();
        }
        for (int i = 0; keep && i < columns; ++i) {
            const unsigned char* text = sqlite3_column_text(stmt_, i);
            if (text)
                keptText_.append(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(stmt_, i)));
            keptEnds_.push_back(keptText_.size());
        }
        rc = sqlite3_step(stmt_);
    }
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE) {
        // Part of a count is no count: the rows seen so far say nothing about the rest.
        failureCode_ = rc;
        count = 0;
        keep = false;
    }
    rowCount_ = count;
    atEnd_ = count == 0;
    readingKeptRows_ = keep && count > 0;
    if (!readingKeptRows_)
        dropRows();
    return rc == SQLITE_DONE;
}

bool SqliteDataset::Next()
{
    hasRow_ = false;
    if (!stmt_)
        return false;
    if (readingKeptRows_) {
        if (nextKeptRow_ < std::size_t(rowCount_)) {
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
        // A new run: a failure of the last one says nothing about it.
        sqlite3_reset(stmt_);
        atEnd_ = false;
        failureCode_ = 0;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        failureCode_ = rc;
    atEnd_ = true; // the end, or a failed step: the next step starts over
    return false;
}

int SqliteDataset::ColumnIndex(const std::string& column) const
{
    for (std::size_t i = 0; i < columnNames_.size(); ++i)
        if (sameNameIgnoringAsciiCase(columnNames_[i].c_str(), column))
            return int(i);
    return -1;
}

std::string SqliteDataset::ReadText(const std::string& column) const
{
    return std::string(TextAt(ColumnIndex(column)));
}

std::string_view SqliteDataset::TextAt(int column) const
{
    if (!stmt_ || !hasRow_ || column < 0 || std::size_t(column) >= columnNames_.size())
        return {};
    if (readingKeptRows_) {
        const std::size_t cell = (nextKeptRow_ - 1) * columnNames_.size() + std::size_t(column);
        const std::size_t begin = cell == 0 ? 0 : keptEnds_[cell - 1];
        return std::string_view(keptText_).substr(begin, keptEnds_[cell] - begin);
    }
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text)
        return {};
    return std::string_view(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(stmt_, column)));
}

void SqliteDataset::dropRows()
{
    // The room stays for the next count, unless a result of long texts made it large.
    if (keptText_.capacity() > keptTextRoom)
        std::string().swap(keptText_);
    keptText_.clear();
    keptEnds_.clear();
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
    failureCode_ = 0;
    return true;
}

} // namespace sortivo

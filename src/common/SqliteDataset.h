#pragma once
// The shared record set: at most one prepared statement, counted by Rewind and read row by row as text.

#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace sortivo
{

class SqliteDB;

class SqliteDataset
{
public:
    SqliteDataset() = default;
    ~SqliteDataset();
    SqliteDataset(const SqliteDataset&) = delete;
    SqliteDataset& operator=(const SqliteDataset&) = delete;

    // Prepares the first statement of sql; the previous statement is released whatever the outcome.
    // A text SQLite refuses (syntax, an unknown table or column) is no query and no failure; a prepare
    // that meets a lock or an I/O error is a failed read.
    bool Open(const std::string& sql, SqliteDB& db);
    // Runs the statement to its end to count it. False, with no rows, when a step fails on the way.
    bool Rewind();
    int RowCount() const { return rowCount_; }
    // One step; after the end the statement starts again from its first row.
    bool Next();
    // Whether the query could not be read (a lock held elsewhere, an I/O error): since its Open, a
    // prepare, the count or a step of its latest run failed rather than reaching the end. A failed read
    // is never an empty result. FailureCode is SQLite's code of that failure, 0 while none failed.
    bool ReadFailed() const { return failureCode_ != 0; }
    int FailureCode() const { return failureCode_; }
    // The current row's value of the first column of that name (ASCII case ignored); empty for NULL,
    // an unknown column or no current row.
    std::string ReadText(const std::string& column) const;
    // For a reader of many rows: the index of the first column of that name (ASCII case ignored), -1
    // when none, found once; and the current row's text at that index without a copy, empty for NULL,
    // -1 or no current row. The view holds until the next Next, Rewind or Close.
    int ColumnIndex(const std::string& column) const;
    std::string_view TextAt(int column) const;
    bool Close();

private:
    void dropRows();

    sqlite3_stmt* stmt_ = nullptr;
    std::vector<std::string> columnNames_;
    // The rows kept by Rewind: their cells' texts one after another, and where each cell ends.
    std::string keptText_;
    std::vector<std::size_t> keptEnds_;
    bool readingKeptRows_ = false;
    std::size_t nextKeptRow_ = 0;
    int rowCount_ = 0;
    bool atEnd_ = false;
    bool hasRow_ = false;
    int failureCode_ = 0;
};

} // namespace sortivo

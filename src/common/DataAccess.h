#pragma once
// The read pattern (open, rewind, count, step, close) and the write pattern (one transaction per change).

#include "common/SqliteDB.h"

#include <functional>
#include <string>

namespace sortivo
{

class SqliteDataset;
struct Program;

// What a read gave: its rows, or the SQLite code of the failure that kept it from its end (a lock held
// by another program, an I/O error). A failed read has no rows and is never to be taken for an empty one.
struct ReadResult {
    int rows = 0;
    int failureCode = 0;
    bool failed() const { return failureCode != 0; }
};

// Opens sql on the record set, rewinds it and counts its rows; the query stays open. A text that does
// not prepare (syntax, an unknown column) counts 0 rows and is no failure.
[[nodiscard]] ReadResult runQuery(SqliteDataset& records, SqliteDB& db, const std::string& sql);

// Called once per counted row (number counts from 1) with the record set standing on that row.
using RowReader = std::function<void(const SqliteDataset& row, int number)>;

// The whole read pattern: runQuery, then a step and readRow for each counted row, then Close. Rows
// already read stay read when a later step fails; the result then tells the failure.
ReadResult readRows(SqliteDataset& records, SqliteDB& db, const std::string& sql, const RowReader& readRow);
ReadResult readRows(Program& program, const std::string& sql, const RowReader& readRow);

// Reads the rows that runQuery counted, readRow on each, then closes the query. A query counted but
// read on a second run can meet a lock between the two: a step that fails ends the read as failed.
ReadResult readCounted(SqliteDataset& records, ReadResult counted, const RowReader& readRow);

// One pass over a query of any size, without counting it first: readRow for every row as it is stepped,
// then Close. False when the query does not prepare or a step fails before its end.
bool readEachRow(Program& program, const std::string& sql, const RowReader& readRow);

struct WriteResult {
    bool ok = false;
    int errorCode = 0;        // of the failed statement (the COMMIT's when only the commit failed)
    std::string errorMessage; // likewise; empty on success
};

// Begin, execute the whole change, commit. On failure the failed statement's code and message are
// taken first, then everything is rolled back, so a change takes effect whole or not at all.
WriteResult writeChange(SqliteDB& db, const std::string& sql);

// The same pattern for many rows of one statement: its values are bound row by row, so no row's text
// passes through SQL, and the rows take effect all together or not at all.
WriteResult writeRows(SqliteDB& db, const std::string& sql, const SqliteDB::RowValues& nextRow);

} // namespace sortivo

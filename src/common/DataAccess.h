#pragma once
// The read pattern (open, rewind, count, step, close) and the write pattern (one transaction per change).

#include "common/SqliteDB.h"

#include <functional>
#include <string>

namespace sortivo
{

class SqliteDataset;
struct Program;

// Opens sql on the record set, rewinds it and returns its row count; the query stays open. A query
// that fails to prepare counts 0 rows.
int runQuery(SqliteDataset& records, SqliteDB& db, const std::string& sql);

// Called once per counted row (number counts from 1) with the record set standing on that row.
using RowReader = std::function<void(const SqliteDataset& row, int number)>;

// The whole read pattern: runQuery, then n steps each followed by readRow, then Close. Returns n.
int readRows(SqliteDataset& records, SqliteDB& db, const std::string& sql, const RowReader& readRow);
int readRows(Program& program, const std::string& sql, const RowReader& readRow);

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

#include "common/DataAccess.h"

#include "common/Program.h"
#include "common/SqliteDB.h"
#include "common/SqliteDataset.h"

#include <sqlite3.h>

namespace sortivo
{

int runQuery(SqliteDataset& records, SqliteDB& db, const std::string& sql)
{
    records.Open(sql, db);
    records.Rewind();
    return records.RowCount();
}

int readRows(SqliteDataset& records, SqliteDB& db, const std::string& sql, const RowReader& readRow)
{
    const int count = runQuery(records, db, sql);
    for (int number = 1; number <= count; ++number) {
        records.Next();
        if (readRow)
            readRow(records, number);
    }
    records.Close();
    return count;
}

int readRows(Program& program, const std::string& sql, const RowReader& readRow)
{
    return readRows(program.records, program.db, sql, readRow);
}

bool readEachRow(Program& program, const std::string& sql, const RowReader& readRow)
{
    SqliteDataset& records = program.records;
    if (!records.Open(sql, program.db))
        return false;
    int number = 0;
    while (records.Next()) {
        if (readRow)
            readRow(records, ++number);
    }
    // Next ends at the last row and at a failed step alike; the connection's code tells them apart.
    const bool complete = program.db.ErrorCode() == SQLITE_DONE;
    records.Close();
    return complete;
}

WriteResult writeChange(SqliteDB& db, const std::string& sql)
{
    db.BeginTransaction();
    // A commit that fails (a deferred constraint, a lock held elsewhere) leaves the transaction open:
    // it is a failed write like any other, never a success.
    if (db.Exec(sql) && db.CommitTransaction())
        return {true, 0, {}};
    WriteResult failed{false, db.ErrorCode(), db.ErrorMessage()};
    db.RollbackTransaction();
    return failed;
}

} // namespace sortivo

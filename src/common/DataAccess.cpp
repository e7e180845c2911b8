#include "common/DataAccess.h"

#include "common/Program.h"
#include "common/SqliteDB.h"
#include "common/SqliteDataset.h"

namespace sortivo
{

ReadResult runQuery(SqliteDataset& records, SqliteDB& db, const std::string& sql)
{
    records.Open(sql, db);
    records.Rewind();
    return {records.RowCount(), records.FailureCode()};
}

ReadResult readCounted(SqliteDataset& records, ReadResult counted, const RowReader& readRow)
{
    for (int number = 1; number <= counted.rows && !counted.failed(); ++number) {
        // Fewer rows than counted (the table changed between the runs) read as empty rows, as before.
        if (!records.Next() && records.ReadFailed())
            counted = {number - 1, records.FailureCode()};
        else if (readRow)
            readRow(records, number);
    }
    records.Close();
    return counted;
}

ReadResult readRows(SqliteDataset& records, SqliteDB& db, const std::string& sql, const RowReader& readRow)
{
    return readCounted(records, runQuery(records, db, sql), readRow);
}

ReadResult readRows(Program& program, const std::string& sql, const RowReader& readRow)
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
    const bool complete = !records.ReadFailed();
    records.Close();
    return complete;
}

namespace
{

WriteResult inTransaction(SqliteDB& db, const std::function<bool()>& change)
{
    db.BeginTransaction();
    // A commit that fails (a deferred constraint, a lock held elsewhere) leaves the transaction open:
    // it is a failed write like any other, never a success.
    if (change() && db.CommitTransaction())
        return {true, 0, {}};
    WriteResult failed{false, db.ErrorCode(), db.ErrorMessage()};
    db.RollbackTransaction();
    return failed;
}

} // namespace

WriteResult writeChange(SqliteDB& db, const std::string& sql)
{
    return inTransaction(db, [&] { return db.Exec(sql); });
}

WriteResult writeRows(SqliteDB& db, const std::string& sql, const SqliteDB::RowValues& nextRow)
{
    return inTransaction(db, [&] { return db.ExecRows(sql, nextRow); });
}

} // namespace sortivo

#include "common/DataAccess.h"
#include "common/ListRows.h"
#include "support/DatabaseFixture.h"
#include "support/HeldLock.h"

#include <sqlite3.h>
#include <vector>

namespace sortivo::test
{
namespace
{

class SqliteDatasetTest : public DatabaseFixture
{
protected:
    SqliteDatasetTest()
    {
        folder.execSql("insert into jiangxiang(jiangxiang,renshu,lunshu) values ('一等奖','1','1'),('二等奖','2','1');"
                       "insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values"
                       " ('张三','00001','2','1','0','0'),('李四','00002','0','0','0','0');"
                       "insert into jiangpin_lb(name,商品介绍) values ('杯子',NULL)");
    }
    int openStatements() const
    {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(program.db.handle(), nullptr); s;
             s = sqlite3_next_stmt(program.db.handle(), s))
            ++n;
        return n;
    }
    SqliteDataset& records = program.records;
};

TEST_F(SqliteDatasetTest, MisspeltColumnGivesNoRows)
{
    EXPECT_FALSE(records.Open("select id,名字 from choujiang_lb", program.db));
    EXPECT_FALSE(records.Rewind());
    EXPECT_EQ(records.RowCount(), 0);
    EXPECT_FALSE(records.Next());

    int calls = 0;
    const ReadResult misspelt =
        readRows(program, "select id,名字 from choujiang_lb", [&](const SqliteDataset&, int) { ++calls; });
    EXPECT_EQ(misspelt.rows, 0);
    EXPECT_FALSE(misspelt.failed()); // a text that is no query is no failed read
    EXPECT_EQ(calls, 0);
}

TEST_F(SqliteDatasetTest, SecondOpenReleasesTheFirstStatementWhateverItsOutcome)
{
    ASSERT_TRUE(records.Open("select * from choujiang_lb", program.db));
    records.Rewind();
    ASSERT_TRUE(records.Next());
    EXPECT_EQ(records.ReadText("名称"), "张三");

    EXPECT_TRUE(records.Open("select jiangxiang from jiangxiang", program.db));
    EXPECT_EQ(openStatements(), 1);
    EXPECT_EQ(records.RowCount(), 0);
    EXPECT_EQ(records.ReadText("名称"), "");

    records.Rewind();
    EXPECT_FALSE(records.Open("select nothing from nowhere", program.db));
    EXPECT_EQ(openStatements(), 0);
    EXPECT_EQ(records.RowCount(), 0);
    EXPECT_FALSE(records.Next());

    // An empty text changes nothing at all.
    ASSERT_TRUE(records.Open("select id from jiangxiang", program.db));
    records.Rewind();
    EXPECT_FALSE(records.Open("", program.db));
    EXPECT_EQ(records.RowCount(), 2);
    EXPECT_EQ(openStatements(), 1);
}

TEST_F(SqliteDatasetTest, StepAfterTheEndStartsOverFromTheFirstRow)
{
    ASSERT_TRUE(records.Open("select name from jiangpin_lb", program.db));
    ASSERT_TRUE(records.Rewind());
    EXPECT_EQ(records.RowCount(), 1);
    EXPECT_EQ(records.ReadText("name"), ""); // no row is current after Rewind

    EXPECT_TRUE(records.Next());
    EXPECT_EQ(records.ReadText("name"), "杯子");
    EXPECT_FALSE(records.Next());
    EXPECT_EQ(records.ReadText("name"), "");
    EXPECT_TRUE(records.Next());
    EXPECT_EQ(records.ReadText("name"), "杯子");
}

// Small results are read from the counting run, large ones by stepping again: both read alike, and both
// start over after the end. Row 2 of each result is NULL.
TEST_F(SqliteDatasetTest, SmallAndLargeResultsReadTheSameAndStartOverAfterTheEnd)
{
    // Two columns: up to 16,384 rows are kept.
    for (int rows : {3, 16384, 16385, 20000}) {
        const std::string sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                std::to_string(rows) +
                                ") SELECT i AS Id, CASE WHEN i = 2 THEN NULL ELSE 'r' || i END AS v FROM n";
        ASSERT_TRUE(records.Open(sql, program.db));
        ASSERT_TRUE(records.Rewind());
        ASSERT_EQ(records.RowCount(), rows);
        for (int i = 1; i <= rows; ++i) {
            ASSERT_TRUE(records.Next()) << rows << " row " << i;
            ASSERT_EQ(records.ReadText("id"), std::to_string(i));
            ASSERT_EQ(records.ReadText("V"), i == 2 ? std::string() : std::string("r").append(std::to_string(i)));
        }
        EXPECT_FALSE(records.Next());
        EXPECT_EQ(records.ReadText("id"), "");
        ASSERT_TRUE(records.Next());
        EXPECT_EQ(records.ReadText("id"), "1") << rows;
    }
}

// After the counted rows the statement runs again, so a row written meanwhile is seen then.
TEST_F(SqliteDatasetTest, TheRunAfterTheEndSeesTheDatabaseAsItIsThen)
{
    ASSERT_TRUE(records.Open("select name from jiangpin_lb order by id", program.db));
    ASSERT_TRUE(records.Rewind());
    ASSERT_TRUE(records.Next());
    program.db.Exec("insert into jiangpin_lb(name) values ('新奖品')");
    EXPECT_FALSE(records.Next());
    ASSERT_TRUE(records.Next());
    ASSERT_TRUE(records.Next());
    EXPECT_EQ(records.ReadText("name"), "新奖品");
}

TEST_F(SqliteDatasetTest, ReadTextTakesTheFirstColumnOfTheNameIgnoringAsciiCase)
{
    // The participant list's join: "id" is the participant's, not the level's.
    ASSERT_TRUE(records.Open("select * from choujiang_lb a LEFT JOIN (SELECT id as 奖项id,jiangxiang as 奖项名称 "
                             "FROM jiangxiang GROUP BY id) d ON d.奖项id = a.必中待定 order by a.id",
                             program.db));
    records.Rewind();
    ASSERT_TRUE(records.Next());
    EXPECT_EQ(records.ReadText("ID"), "1");
    EXPECT_EQ(records.ReadText("奖项ID"), "2");
    EXPECT_EQ(records.ReadText("奖项名称"), "二等奖");
    EXPECT_EQ(records.ReadText("no_such_column"), "");
    ASSERT_TRUE(records.Next());
    EXPECT_EQ(records.ReadText("奖项名称"), ""); // NULL of the outer join

    ASSERT_TRUE(records.Open("select id, 商品介绍 from jiangpin_lb", program.db));
    records.Rewind();
    records.Next();
    EXPECT_EQ(records.ReadText("商品介绍"), "");
}

TEST_F(SqliteDatasetTest, ReadPatternCountsThenReadsEveryRowAndCloses)
{
    std::vector<std::string> read;
    const int n =
        readRows(program, "select * from choujiang_lb order by RANDOM()", [&](const SqliteDataset& row, int number) {
            read.push_back(std::to_string(number) + ":" + row.ReadText("名称"));
        }).rows;
    EXPECT_EQ(n, 2);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].substr(0, 2), "1:");
    EXPECT_EQ(read[1].substr(0, 2), "2:");
    EXPECT_EQ(openStatements(), 0);
    EXPECT_EQ(records.RowCount(), 0);

    // runQuery leaves the query open for a rolling screen.
    EXPECT_EQ(runQuery(records, program.db, "select id from jiangxiang").rows, 2);
    EXPECT_EQ(openStatements(), 1);
}

// Another program holds the database longer than the connection waits: the read fails with SQLite's
// code, never as an empty result, and reads again once the lock is gone.
TEST_F(SqliteDatasetTest, ALockedQueryIsAFailedReadNotAnEmptyOne)
{
    waitOnlyBriefly(program.db.handle());
    HeldLock held(folder.databasePath(), "BEGIN EXCLUSIVE", std::chrono::minutes(1));
    ASSERT_TRUE(held.locked());
    int calls = 0;
    const ReadResult locked =
        readRows(program, "select id from choujiang_lb", [&](const SqliteDataset&, int) { ++calls; });
    EXPECT_TRUE(locked.failed());
    EXPECT_EQ(locked.failureCode, SQLITE_BUSY);
    EXPECT_EQ(locked.rows, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(runQuery(records, program.db, "select id from choujiang_lb").failed());
    EXPECT_FALSE(records.Rewind());
    EXPECT_TRUE(records.ReadFailed());
    held.release();

    const ReadResult free = runQuery(records, program.db, "select id from choujiang_lb");
    EXPECT_FALSE(free.failed());
    EXPECT_EQ(free.rows, 2);
}

// A large result is counted on one run and read on a second: a lock that comes between the two fails the
// read rather than ending it early.
TEST_F(SqliteDatasetTest, ALockBetweenTheCountAndTheRowsFailsTheRead)
{
    folder.execSql("with recursive n(i) as (select 1 union all select i+1 from n where i<40000) "
                   "insert into choujiang_lb(名称,兑奖代号) select 'p'||i, 'k'||i from n");
    waitOnlyBriefly(program.db.handle());
    const ReadResult counted = runQuery(records, program.db, "select id from choujiang_lb");
    ASSERT_EQ(counted.rows, 40002);
    HeldLock held(folder.databasePath(), "BEGIN EXCLUSIVE", std::chrono::minutes(1));
    int calls = 0;
    const ReadResult read = readCounted(records, counted, [&](const SqliteDataset&, int) { ++calls; });
    EXPECT_TRUE(read.failed());
    EXPECT_EQ(read.failureCode, SQLITE_BUSY);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(openStatements(), 0);
}

// The same for a list's rows: a lock that comes after the count fails the whole read, and no row of it is
// kept, so a list is never filled with part of its rows under a count of all of them.
TEST_F(SqliteDatasetTest, AListReadThatFailsAfterItsCountIsAFailedRead)
{
    folder.execSql("with recursive n(i) as (select 1 union all select i+1 from n where i<40000) "
                   "insert into choujiang_lb(名称,兑奖代号) select 'p'||i, 'k'||i from n");
    waitOnlyBriefly(program.db.handle());
    const std::string sql = "select id from choujiang_lb";
    LockWhenRun lock(program.db.handle(), folder.databasePath(), sql, 2); // the count is the first run
    std::vector<RowCells> rows;
    const ReadResult read = readListRows(
        program, sql, [](const SqliteDataset& record) { return RowCells{record.ReadText("id")}; }, rows);
    ASSERT_TRUE(lock.locked());
    EXPECT_TRUE(read.failed());
    EXPECT_EQ(read.failureCode, SQLITE_BUSY);
    EXPECT_EQ(read.rows, 0);
}

TEST(SqliteDatasetClosed, ClosedConnectionGivesNothing)
{
    SqliteDB db;
    SqliteDataset records;
    EXPECT_FALSE(records.Open("select 1", db));
    EXPECT_FALSE(records.Rewind());
    EXPECT_FALSE(records.Next());
    EXPECT_EQ(records.ReadText("1"), "");
    EXPECT_TRUE(records.Close());
}

} // namespace
} // namespace sortivo::test

/*
 * Tests SqliteDB against files made in a temporary folder: a real database with a unique name
 * column, a text file named like a database, and a folder. Open refuses anything that is not an
 * existing database unless asked to create, and a failed Open leaves no connection. Exec runs
 * statements in order, stops at the first failure and keeps its code and message, which is cut to
 * 199 bytes on a character boundary. The fixture counts rows with its own prepared statement on
 * the SqliteDB handle, so checks do not depend on Exec.
 */
#include "common/SqliteDB.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sortivo
{
namespace
{

class SqliteDBTest : public ::testing::Test
{
protected:
    SqliteDBTest()
    {
        // real.db is built with the raw SQLite API, so SqliteDB under test opens an existing file.
        sqlite3* db = nullptr;
        sqlite3_open((base() + "/real.db").c_str(), &db);
        sqlite3_exec(db, "create table t(id integer primary key, name text unique)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // 4096 bytes of 'x' give a file named .db that SQLite cannot read as a database.
        QFile text(dir.filePath("notes.db"));
        text.open(QIODevice::WriteOnly);
        text.write(QByteArray(4096, 'x'));
        QDir(dir.path()).mkdir("folder.db");
    }
    std::string base() const { return dir.path().toStdString(); }
    int rows(const std::string& where = "") { return count("select count(*) from t " + where); }
    // Returns column 0 of the first row, read through db.handle(), so db must be open.
    int count(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const int n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    }

    QTemporaryDir dir;
    SqliteDB db;
};

TEST_F(SqliteDBTest, OpensOnlyExistingDatabasesUnlessAskedToCreate)
{
    struct Case {
        const char* what;
        std::string name;
        bool create;
        bool opens;
    };
    // Backslash and slash paths both open; an empty name, :memory: and a missing file open only
    // with create.
    const Case cases[] = {
        {"existing database, program path form", base() + "\\real.db", false, true},
        {"missing file", base() + "/missing.db", false, false},
        {"file that is not a database", base() + "/notes.db", false, false},
        {"not a database even with create", base() + "/notes.db", true, false},
        {"a folder", base() + "/folder.db", false, false},
        {"empty name", "", false, false},
        {"memory", ":memory:", false, false},
        {"empty name with create", "", true, true},
        {"memory with create", ":memory:", true, true},
        {"missing file with create", base() + "\\new.db", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.Open(c.name, c.create), c.opens) << c.what;
        EXPECT_EQ(db.IsOpen(), c.opens) << c.what;
    }
    // Only the create case made a file; the failed open of missing.db left none.
    EXPECT_TRUE(QFile::exists(dir.filePath("new.db")));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
}

TEST_F(SqliteDBTest, FailedOpenLeavesNoConnection)
{
    ASSERT_TRUE(db.Open(base() + "/real.db"));
    EXPECT_FALSE(db.Open(base() + "/missing.db"));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.Exec("select 1"));
    // After the failed reopen the earlier connection is gone and no error code or message remains.
    EXPECT_EQ(db.ErrorCode(), 0);
    EXPECT_EQ(db.ErrorMessage(), "");
}

TEST_F(SqliteDBTest, ExecStopsAtTheFirstFailingStatementAndKeepsItsError)
{
    ASSERT_TRUE(db.Open(base() + "/real.db"));
    EXPECT_FALSE(db.Exec("insert into t(name) values('a');insert into t(name) values('a');"
                         "insert into t(name) values('c')"));
    EXPECT_EQ(db.ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(db.ErrorMessage(), "UNIQUE constraint failed: t.name");
    EXPECT_EQ(rows(), 1); // no transaction here: the first ran, the third never did
    EXPECT_EQ(rows("where name='c'"), 0);

    // A syntax error in the middle acts alike: d is kept and e never runs.
    EXPECT_FALSE(db.Exec("insert into t(name) values('d');selec 1;insert into t(name) values('e')"));
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR);
    EXPECT_EQ(db.ErrorMessage(), "near \"selec\": syntax error");
    EXPECT_EQ(rows("where name in ('d','e')"), 1);
}

TEST_F(SqliteDBTest, ExecSucceedsOnWhatMatchesNothingAndRefusesEmptyText)
{
    ASSERT_TRUE(db.Open(base() + "/real.db"));
    // Statements that match no row succeed, and blanks after the last semicolon are accepted.
    EXPECT_TRUE(db.Exec("update t set name='x' where id=42; delete from t where id='42';  "));
    EXPECT_EQ(db.ErrorCode(), 0);
    EXPECT_EQ(db.ErrorMessage(), ""); // SQLite's "not an error"
    // A semicolon inside a quoted value does not split the statement, and a trailing comment adds
    // none.
    EXPECT_TRUE(db.Exec("insert into t(name) values('a;b'); -- trailing comment"));
    EXPECT_EQ(rows("where name='a;b'"), 1);
    EXPECT_FALSE(db.Exec(""));
}

TEST_F(SqliteDBTest, ErrorMessageIsCutTo199BytesOnACharacterBoundary)
{
    ASSERT_TRUE(db.Open("", true));
    // "no such table: " is 15 bytes, each 表 three: the 199th byte falls inside the 62nd 表.
    std::string table;
    for (int i = 0; i < 80; ++i)
        table += "表";
    EXPECT_FALSE(db.Exec("select * from " + table));
    const std::string message = db.ErrorMessage();
    // 15 + 61*3 = 198 bytes: the 62nd character, which fits only partly, is dropped whole rather
    // than cut.
    EXPECT_EQ(message.size(), 15u + 61 * 3);
    EXPECT_EQ(message, "no such table: " + table.substr(0, 61 * 3));
}

} // namespace
} // namespace sortivo

/*
 * Tests the write path. writeChange wraps each batch of SQL in BEGIN and COMMIT or ROLLBACK, so a
 * failing statement or commit leaves no row behind. writeWithBoxes adds the message boxes each
 * WriteBoxes kind shows on success and failure, recorded by the fake message box.
 * participantInsert builds a choujiang_lb row through sqlQuote, and duplicateBatch reuses code 001
 * so that its second insert fails with code 19. Other cases check that a write waits for another
 * connection's short lock and that quoted text is stored as typed.
 */
#include "common/DataAccess.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "support/DatabaseFixture.h"
#include "support/HeldLock.h"

#include <QElapsedTimer>

#include <QWidget>
#include <sqlite3.h>

namespace sortivo::test
{
namespace
{

// sqlQuote doubles single quotes so each name and code stays one SQL string literal; the other
// four columns are fixed to '0'.
std::string participantInsert(const std::string& name, const std::string& code)
{
    return "insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values ('" + sqlQuote(name) + "','" +
           sqlQuote(code) + "','0','0','0','0')";
}

// The second insert repeats 001, so the batch fails midway: the third never runs and the first is
// rolled back.
const std::string duplicateBatch =
    participantInsert("甲", "001") + ";" + participantInsert("乙", "001") + ";" + participantInsert("丙", "003");
// SQLite's message for that collision, which some failure boxes append after the code 19.
const std::string duplicateMessage = "UNIQUE constraint failed: choujiang_lb.兑奖代号";

class WritePatternTest : public DatabaseFixture
{
protected:
    // Names in id order, joined by "|", empty when the table holds no rows.
    std::string participants() const { return folder.query("select 名称 from choujiang_lb order by id"); }
    // Passed as the owner of each box, so the tests can check which widget the box belongs to.
    QWidget owner;
};

TEST_F(WritePatternTest, FailedBatchLeavesNothingAndReportsTheFailedStatement)
{
    // The first insert succeeded inside the transaction, but the rollback removes it, so no
    // participant remains.
    EXPECT_FALSE(writeWithBoxes(program, duplicateBatch, WriteBoxes::Standard, &owner));
    EXPECT_EQ(participants(), "");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const MessageBoxRequest& box = fakes.messageBox.shown[0];
    EXPECT_EQ(box.title, "告警 :");
    // Two line breaks, the fixed text, the error code and SQLite's message run together with no
    // separator.
    EXPECT_EQ(box.text, "\r\n\r\n操作失败！19" + duplicateMessage);
    EXPECT_EQ(box.captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(box.frameIcon, "icon");
    EXPECT_EQ(box.bodyPicture, "picture");
    EXPECT_EQ(box.owner, &owner);
    // Autocommit mode shows the rollback ended the transaction; one left open would hold the next
    // write inside it.
    EXPECT_TRUE(sqlite3_get_autocommit(program.db.handle())); // rolled back, no transaction left open
}

TEST_F(WritePatternTest, FailingCommitIsAFailedWrite)
{
    // A deferred foreign key is only checked by COMMIT.
    ASSERT_TRUE(program.db.Exec("PRAGMA foreign_keys=ON;create table holder(id integer primary key);"
                                "create table held(holder integer references holder(id) deferrable initially "
                                "deferred)"));
    // The insert itself succeeds; only COMMIT reports the missing holder, and writeChange returns
    // the commit's code and message.
    const WriteResult result = writeChange(program.db, "insert into held values (7)");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, SQLITE_CONSTRAINT);
    EXPECT_EQ(result.errorMessage, "FOREIGN KEY constraint failed");
    // No row stays after the failed commit.
    EXPECT_EQ(folder.query("select count(*) from held"), "0");
    EXPECT_TRUE(sqlite3_get_autocommit(program.db.handle()));

    EXPECT_FALSE(writeWithBoxes(program, "insert into held values (8)", WriteBoxes::Standard, &owner));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, "\r\n\r\n操作失败！19FOREIGN KEY constraint failed");

    // The connection is usable again afterwards.
    EXPECT_TRUE(writeChange(program.db, "insert into holder values (7);insert into held values (7)").ok);
    EXPECT_EQ(folder.query("select holder from held"), "7");
}

// A reader's lock blocks the commit, a writer's the first write: either way the write waits for it.
TEST_F(WritePatternTest, AWriteWaitsForALockThatAnotherConnectionReleasesSoon)
{
    for (const char* takeLock : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE", "BEGIN; select count(*) from choujiang_lb"}) {
        SCOPED_TRACE(takeLock);
        // Emptied before each lock is taken, so every round inserts into an empty table.
        folder.execSql("delete from choujiang_lb");
        QElapsedTimer waited;
        WriteResult result;
        {
            const HeldLock held(folder.databasePath(), takeLock, std::chrono::milliseconds(300));
            ASSERT_TRUE(held.locked());
            // Timing starts once the lock is confirmed, so the elapsed time is the write's own
            // wait.
            waited.start();
            result = writeChange(program.db, participantInsert("甲", "001") + ";" + participantInsert("乙", "002"));
        }
        EXPECT_TRUE(result.ok) << result.errorCode << " " << result.errorMessage;
        EXPECT_GE(waited.elapsed(), 200) << "the lock was held when the write began";
        EXPECT_EQ(participants(), "甲|乙");
    }
}

TEST_F(WritePatternTest, RunsInsideTheThreeTransactionStatements)
{
    std::vector<std::string> sent;
    // Every statement SQLite begins on the connection is appended, in order, to sent.
    sqlite3_trace_v2(
        program.db.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* stmt, void*) {
            static_cast<std::vector<std::string>*>(context)->push_back(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            return 0;
        },
        &sent);
    // The two statements of the batch show up separately between BEGIN and COMMIT.
    writeChange(program.db, "update jiangxiang set txt='x';delete from jiangxiang where id=0");
    // The missing table fails before its statement begins, so the trace holds only BEGIN then
    // ROLLBACK.
    writeChange(program.db, "delete from nowhere");
    EXPECT_EQ(sent, (std::vector<std::string>{"BEGIN TRANSACTION ", "update jiangxiang set txt='x';",
                                              "delete from jiangxiang where id=0", "COMMIT TRANSACTION ",
                                              "BEGIN TRANSACTION ", "ROLLBACK TRANSACTION "}));
}

TEST_F(WritePatternTest, UpdateMatchingNoRowIsASuccess)
{
    // An update matching no row is no error, so the success box shows.
    EXPECT_TRUE(
        writeWithBoxes(program, "update choujiang_lb set 状态='1' where id='99'", WriteBoxes::Standard, &owner));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "提醒 :");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "\r\n\r\n操作成功！");
    EXPECT_EQ(fakes.messageBox.shown[0].captions, std::vector<std::string>{"确定"});
}

TEST_F(WritePatternTest, QuotesInOperatorTextAreStoredAsTyped)
{
    // Names with lone, doubled and embedded quotes, one shaped like further statements; each must
    // land in one row unchanged.
    const std::string names[] = {"O'Brien", "''", "x'); delete from choujiang_lb; --", "'", "张'三"};
    int code = 0;
    for (const std::string& name : names)
        ASSERT_TRUE(writeChange(program.db, participantInsert(name, std::to_string(++code))).ok) << name;

    std::vector<std::string> read;
    // The like pattern quotes the single quote it searches for; all five names contain one, so all
    // come back in id order.
    readRows(program, "select * from choujiang_lb where 名称 like'%" + sqlQuote("'") + "%' order by id",
             [&](const SqliteDataset& row, int) { read.push_back(row.ReadText("名称")); });
    EXPECT_EQ(read, std::vector<std::string>(std::begin(names), std::end(names)));
}

TEST(SqlQuote, DoublesEverySingleQuoteAndNothingElse)
{
    // Only single quotes change: double quotes and the like wildcards % and _ pass through.
    EXPECT_EQ(sqlQuote(""), "");
    EXPECT_EQ(sqlQuote("abc 名称\"%_"), "abc 名称\"%_");
    EXPECT_EQ(sqlQuote("'a''b'"), "''a''''b''");
}

TEST_F(WritePatternTest, EachKindOfWriteShowsItsOwnBoxes)
{
    struct Case {
        WriteBoxes variant;
        std::string successTitle, successText; // empty title: no success box
        std::string failureTitle, failureText;
        std::vector<std::string> successCaptions;
        bool pictures;
    };
    const std::string failed = "\r\n\r\n操作失败！";
    const std::string done = "\r\n\r\n操作成功！";
    const std::vector<std::string> ok{"确定"}, close{"关闭"};
    // Four kinds show pictured boxes with 确定 on success; Batch and Import use other titles and no
    // pictures; DrawStop shows no success box. Two failure texts carry code and message, three
    // only the code, two neither.
    const Case cases[] = {
        {WriteBoxes::Standard, "提醒 :", done, "告警 :", failed + "19" + duplicateMessage, ok, true},
        {WriteBoxes::ParticipantSave, "提醒 :", done, "告警 :", failed + "请检查兑奖代码是否重复!19" + duplicateMessage,
         ok, true},
        {WriteBoxes::CancelWin, "提醒 :", done, "告警 :", failed + "或者已兑换奖品!", ok, true},
        {WriteBoxes::RedeemWin, "提醒 :", done, "告警 :", failed + "该用户已被禁用,或者已兑换奖品!", ok, true},
        {WriteBoxes::Batch, "OK ！", "生成成功！", "告警 :NO", "失败,请检查是否有重复兑奖代码!19", close, false},
        {WriteBoxes::Import, "OK ！", "导入成功！", "告警 :NO", "失败,请检查是否有重复兑奖代码!19", close, false},
        {WriteBoxes::DrawStop, "", "", "告警 :NO", "失败： 19", {}, false},
    };
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failureText);
        fakes.messageBox.shown.clear();
        // Each round uses a new code c1, c2 and so on, so the success write never collides with an
        // earlier round's row.
        EXPECT_TRUE(writeWithBoxes(program, participantInsert("某", "c" + std::to_string(++code)), c.variant, &owner));
        // duplicateBatch fails on its own second insert each round, and the rollback leaves no 001
        // row to alter later rounds.
        EXPECT_FALSE(writeWithBoxes(program, duplicateBatch, c.variant, &owner));

        // With no success box only the failure box is recorded; otherwise the success box comes
        // first.
        ASSERT_EQ(fakes.messageBox.shown.size(), c.successTitle.empty() ? 1u : 2u);
        const MessageBoxRequest& failure = fakes.messageBox.shown.back();
        EXPECT_EQ(failure.title, c.failureTitle);
        EXPECT_EQ(failure.text, c.failureText);
        // Every failure box, whatever its kind, closes with 关闭.
        EXPECT_EQ(failure.captions, close);
        EXPECT_EQ(failure.bodyPicture.isEmpty(), !c.pictures);
        EXPECT_EQ(failure.frameIcon.isEmpty(), !c.pictures);
        if (!c.successTitle.empty()) {
            const MessageBoxRequest& success = fakes.messageBox.shown.front();
            EXPECT_EQ(success.title, c.successTitle);
            EXPECT_EQ(success.text, c.successText);
            EXPECT_EQ(success.captions, c.successCaptions);
            EXPECT_EQ(success.bodyPicture.isEmpty(), !c.pictures);
        }
    }
}

} // namespace
} // namespace sortivo::test

/*
 * Runs startUp on a MainWindow built over a fresh copy of the program folder, with recording fakes
 * standing in for message boxes and the desktop shell, and checks the title, icon, boxes shown and
 * shortcut made. Each test calls prepare first, because it builds the folder, fills the Program
 * and only then constructs the window from that Program. The tests without a usable database share
 * expectOpenFailure. The name-read failure takes a lock from inside SQLite through
 * LockAtTheNameRead, at the moment start-up reads the config table.
 */
#include "common/Program.h"
#include "platform/kit/WindowEx.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "support/Fakes.h"
#include "support/HeldLock.h"
#include "support/ProgramFolder.h"
#include "support/ReadFailures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace sortivo::test
{
namespace
{

class StartupTest : public ::testing::Test
{
protected:
    // The order matters: the window is built last, from a Program that already points at the new
    // folder and the fakes.
    void prepare(ProgramFolder::Data data)
    {
        folder = std::make_unique<ProgramFolder>(data);
        program.programFolder = folder->path();
        program.executableName = "sortivo";
        program.services = fakes.services();
        program.bodyPicture = "picture";
        // The trailing "/" lets the tests expect the link as this folder followed directly by the
        // file name, e.g. the folder plus "年会抽奖Sortivo.lnk".
        fakes.desktop.folder = desktop.path().toStdString() + "/";
        window = std::make_unique<MainWindow>(program);
    }

    // A real temporary folder, so a test can put a file in it that start-up then finds as an
    // existing shortcut.
    QTemporaryDir desktop;
    FakeServices fakes;
    Program program;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<MainWindow> window;
};

TEST_F(StartupTest, OpensTheDatabaseTitlesShowsAndMakesTheShortcut)
{
    prepare(ProgramFolder::Data::Demo);
    ASSERT_TRUE(startUp(program, *window));

    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "年会抽奖Sortivo 1.1.12.29 - 数据库连接成功！");
    EXPECT_FALSE(program.iconBytes.isEmpty());
    const WindowEx* frame = window->findChild<WindowEx*>("窗口EX1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), window->windowTitle());
    EXPECT_EQ(frame->icon(), program.iconBytes);

    ASSERT_EQ(fakes.desktop.shortcuts.size(), 1u);
    EXPECT_EQ(fakes.desktop.shortcuts[0].link, fakes.desktop.folder + "年会抽奖Sortivo.lnk");
    // The target joins the folder and the executable name with a backslash, as the program names
    // its own files.
    EXPECT_EQ(fakes.desktop.shortcuts[0].target, folder->path() + "\\sortivo");
    EXPECT_EQ(fakes.desktop.shortcuts[0].description, "Velmora电脑");
}

TEST_F(StartupTest, AnExistingShortcutIsLeftAlone)
{
    prepare(ProgramFolder::Data::Demo);
    QFile existing(desktop.path() + "/年会抽奖Sortivo.lnk");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    ASSERT_TRUE(startUp(program, *window));
    EXPECT_TRUE(fakes.desktop.shortcuts.empty());
}

TEST_F(StartupTest, LastSoftwareNameRowWins)
{
    prepare(ProgramFolder::Data::Demo);
    // The second row's name ends in a space, so it is a different name and must not win, though it
    // was inserted last.
    folder->execSql("insert into config(name, txt) values ('软件名称', '新名字');"
                    "insert into config(name, txt) values ('软件名称 ', '不算');");
    ASSERT_TRUE(startUp(program, *window));
    EXPECT_EQ(program.softwareName, "新名字");
    ASSERT_EQ(fakes.desktop.shortcuts.size(), 1u);
    EXPECT_EQ(fakes.desktop.shortcuts[0].link, fakes.desktop.folder + "新名字Sortivo.lnk");
}

TEST_F(StartupTest, ADatabaseWithoutConfigTableStillOpens)
{
    prepare(ProgramFolder::Data::Demo);
    // With no config table there is no software name, so the title and the link keep only
    // "Sortivo".
    folder->execSql("drop table config");
    ASSERT_TRUE(startUp(program, *window));
    EXPECT_EQ(window->windowTitle().toStdString(), "Sortivo 1.1.12.29 - 数据库连接成功！");
    ASSERT_EQ(fakes.desktop.shortcuts.size(), 1u);
    EXPECT_EQ(fakes.desktop.shortcuts[0].link, fakes.desktop.folder + "Sortivo.lnk");
}

// Another program takes the database just as start-up reads the software name. Start-up opens its own
// connection, so the lock is set up through SQLite's hook on every connection the process opens.
class LockAtTheNameRead
{
public:
    explicit LockAtTheNameRead(std::string databasePath) : m_databasePath(std::move(databasePath))
    {
        // The callbacks get no context pointer from the auto extension, so the one live instance
        // is reached through this static pointer.
        s_self = this;
        // The hook runs for every connection opened after this point, so start-up's own connection
        // gets the statement trace as well.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&LockAtTheNameRead::opened));
    }
    ~LockAtTheNameRead()
    {
        // Cancelled here so that connections opened after the scope are not traced through a
        // cleared pointer.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&LockAtTheNameRead::opened));
        s_self = nullptr;
    }
    LockAtTheNameRead(const LockAtTheNameRead&) = delete;
    LockAtTheNameRead& operator=(const LockAtTheNameRead&) = delete;

    bool locked() const { return m_held && m_held->locked(); }

private:
    static int opened(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        // The trace callback fires as each statement begins to run, before that statement takes
        // any lock of its own.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &LockAtTheNameRead::begun, nullptr);
        return SQLITE_OK;
    }
    static int begun(unsigned, void*, void* stmt, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        // The exchange lets only the first run of exactly this statement through, on any
        // connection, so the lock is taken once.
        if (!sql || std::string(sql) != "select * from config" || s_self->m_taken.exchange(true))
            return 0;
        // Held for a minute, longer than the test, so the statement meets the lock for its whole
        // wait.
        s_self->m_held = std::make_unique<HeldLock>(s_self->m_databasePath, "BEGIN EXCLUSIVE", std::chrono::minutes(1));
        // Cuts the busy wait of the connection running the statement to 50 ms, so the read fails
        // almost at once.
        waitOnlyBriefly(sqlite3_db_handle(static_cast<sqlite3_stmt*>(stmt)));
        return 0;
    }

    static inline LockAtTheNameRead* s_self = nullptr;
    std::string m_databasePath;
    std::atomic<bool> m_taken{false};
    std::unique_ptr<HeldLock> m_held;
};

// A name that cannot be read is no missing name: the operator is told, start-up goes on without the name,
// and no shortcut is made under a name that may be wrong.
TEST_F(StartupTest, ANameReadThatFailsShowsItsBoxAndMakesNoShortcut)
{
    prepare(ProgramFolder::Data::Demo);
    {
        // The block ends before the checks: the held lock's thread commits and closes, and the
        // hook is cancelled.
        const LockAtTheNameRead lock(folder->databasePath());
        ASSERT_TRUE(startUp(program, *window));
        // Proves that the failure came from this lock and not from something else.
        ASSERT_TRUE(lock.locked());
    }
    // No boxes before start-up, and the box has no owner.
    expectOneReadFailureBox(fakes.messageBox, 0, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Sortivo 1.1.12.29 - 数据库连接成功！");
    EXPECT_TRUE(fakes.desktop.shortcuts.empty());
}

// Start-up must stop before showing the window or making a shortcut, and show exactly one box with
// no owner.
void expectOpenFailure(Program& program, FakeServices& fakes, MainWindow& window)
{
    EXPECT_FALSE(startUp(program, window));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(fakes.desktop.shortcuts.empty());
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const MessageBoxRequest& box = fakes.messageBox.shown[0];
    EXPECT_EQ(box.title, "告警 :");
    EXPECT_EQ(box.text, "\r\n\r\n本地数据库打开失败！");
    EXPECT_EQ(box.captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.bodyPicture, program.bodyPicture);
}

TEST_F(StartupTest, MissingDatabaseShowsOnlyTheFailureBox)
{
    // None deletes the database file, so nothing is there to open.
    prepare(ProgramFolder::Data::None);
    expectOpenFailure(program, fakes, *window);
}

TEST_F(StartupTest, AFileThatIsNotADatabaseCountsAsNotOpenable)
{
    prepare(ProgramFolder::Data::None);
    QFile junk(QString::fromStdString(folder->databasePath()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes with no SQLite header.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    expectOpenFailure(program, fakes, *window);
}

TEST_F(StartupTest, AnEmptyFileCountsAsNotOpenable)
{
    prepare(ProgramFolder::Data::None);
    QFile empty(QString::fromStdString(folder->databasePath()));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    expectOpenFailure(program, fakes, *window);
}

TEST_F(StartupTest, MissingIconGivesEmptyBytesAndNoMessage)
{
    prepare(ProgramFolder::Data::Demo);
    // A missing icon is not an error: start-up goes on with empty icon bytes.
    QFile::remove(QString::fromStdString(folder->path() + "/img/IOC.png"));
    ASSERT_TRUE(startUp(program, *window));
    EXPECT_TRUE(program.iconBytes.isEmpty());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

} // namespace
} // namespace sortivo::test

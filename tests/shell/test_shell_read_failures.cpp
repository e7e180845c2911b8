// The database held by another program for longer than the connection waits: the main window's list
// shows the failure once and keeps what it showed.

#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/ToolbarEx.h"
#include "shell/MainWindow.h"
#include "support/DatabaseFixture.h"
#include "support/HeldLock.h"

#include <QTest>
#include <QToolButton>
#include <chrono>

namespace sortivo::test
{
namespace
{

// The same window setup as the main window tests, reduced to the list and the toolbar.
class MainWindowReadFailureTest : public DatabaseFixture
{
protected:
    MainWindowReadFailureTest() : DatabaseFixture(ProgramFolder::Data::Demo), window(program) { window.show(); }

    SuperlistboxEx* list() { return window.findChild<SuperlistboxEx*>("超级列表框EX1"); }
    void press(int number)
    {
        QTest::mouseClick(window.findChild<ToolbarEx*>("工具条EX1")->button(number), Qt::LeftButton);
    }

    MainWindow window;
};

TEST_F(MainWindowReadFailureTest, LevelsThatCannotBeReadKeepTheListShownWithOneBox)
{
    press(2);
    ASSERT_EQ(list()->rowCount(), 5);
    const std::string newest = list()->cellString(1, 2);

    // HeldLock holds an exclusive transaction on the database file, with ten minutes as its limit.
    HeldLock held(folder.databasePath(), "BEGIN EXCLUSIVE", std::chrono::minutes(10));
    ASSERT_TRUE(held.locked());
    // Shortens how long the program's connection waits for the lock, so the level read fails
    // quickly.
    waitOnlyBriefly(program.db.handle());
    press(2);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "告警 :NO");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "失败： 5");
    EXPECT_EQ(fakes.messageBox.shown[0].owner, &window);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->columnCount(), 6);
    EXPECT_EQ(list()->rowCount(), 5);
    EXPECT_EQ(list()->cellString(1, 2), newest);
    // Once the lock is released, the next press reads normally and shows no second box.
    held.release();

    press(2);
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(list()->rowCount(), 5);
}

} // namespace
} // namespace sortivo::test

/*
 * Tests the main window over the demo database, shown at construction. The toolbar buttons swap
 * the work area between an entry picture and the level list, or load separate windows that the
 * fakes record by name. Button 2 rebuilds the six-column level list from jiangxiang on every
 * press, newest id first. A click on a list row, or a release on the picture, loads the matching
 * draw screen with the main window as its owner. Other tests cover the exit button's exit code and
 * a locked database that keeps the list as shown, with one box.
 */
#include "platform/kit/Buttons.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/ToolbarEx.h"
#include "shell/MainWindow.h"
#include "support/DatabaseFixture.h"
#include "support/ReadFailures.h"

#include <QColor>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace sortivo::test
{
namespace
{

class MainWindowTest : public DatabaseFixture
{
protected:
    MainWindowTest() : DatabaseFixture(ProgramFolder::Data::Demo), window(program) { window.show(); }

    SuperlistboxEx* list() { return window.findChild<SuperlistboxEx*>("超级列表框EX1"); }
    PictureEx* entry() { return window.findChild<PictureEx*>("图片框_抽奖"); }
    // Clicks a toolbar button by its number through ToolbarEx::button.
    void press(int number)
    {
        QTest::mouseClick(window.findChild<ToolbarEx*>("工具条EX1")->button(number), Qt::LeftButton);
    }
    // Returns column c of every row, top to bottom.
    std::vector<std::string> column(int c)
    {
        std::vector<std::string> cells;
        for (int r = 1; r <= list()->rowCount(); ++r)
            cells.push_back(list()->cellString(r, c));
        return cells;
    }

    MainWindow window;
};

TEST_F(MainWindowTest, WorkAreaIsEmptyAtStartAndAfterButtonsThreeToSix)
{
    EXPECT_FALSE(list()->isVisible());
    EXPECT_FALSE(entry()->isVisible());
    // Button 2 runs first each time, so the list is showing before buttons 3 to 6 hide the work
    // area; each of them loads its window, in this order.
    for (int number : {3, 4, 5, 6}) {
        press(2);
        press(number);
        EXPECT_FALSE(list()->isVisible()) << number;
        EXPECT_FALSE(entry()->isVisible()) << number;
    }
    EXPECT_EQ(fakes.windows.loaded, (std::vector<std::string>{"WinnersWindow", "PrizeParticipantWindow",
                                                              "AwardLevelWindow", "SettingsWindow"}));
}

TEST_F(MainWindowTest, ButtonTwoFillsTheListNewestLevelFirstEveryTime)
{
    // A sixth level is added to show that the newest id comes first.
    program.db.Exec(
        "insert into jiangxiang(jiangxiang, renshu, lunshu, jiangpin, txt) values ('加奖', '2', '3', '红包', '')");
    // The second press rebuilds the list rather than appending to it, so there are still six rows
    // and no selection.
    for (int pass = 0; pass < 2; ++pass) {
        press(2);
        ASSERT_TRUE(list()->isVisible());
        ASSERT_EQ(list()->columnCount(), 6);
        EXPECT_EQ(list()->rowCount(), 6);
        EXPECT_EQ(column(1), (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
        EXPECT_EQ(column(5), std::vector<std::string>(6, "点击开始抽奖"));
        EXPECT_EQ(list()->selection(), 0);
    }
    // Row 1 is the level inserted above, with id 6, and its empty txt gives an empty 备注 cell.
    EXPECT_EQ(list()->cellString(1, 2), "加奖");
    EXPECT_EQ(list()->cellString(1, 3), "2");
    EXPECT_EQ(list()->cellString(1, 4), "3");
    EXPECT_EQ(list()->cellString(1, 6), "");
    EXPECT_EQ(list()->cellString(2, 2), "特等奖");

    const std::vector<std::pair<std::string, int>> widths = {{"序号", 40}, {"奖项名称", 75}, {"人数", 40},
                                                             {"轮数", 40}, {"", 80},         {"备注", 190}};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(list()->columnTitle(c).toStdString(), widths[c - 1].first);
        EXPECT_EQ(list()->columnWidth(c), widths[c - 1].second);
        // Column 5 alone carries the column style, its colour value 255 shown red.
        const QVariant colour = list()->model()->index(0, c - 1).data(Qt::ForegroundRole);
        EXPECT_EQ(colour, c == 5 ? QVariant(QColor(255, 0, 0)) : QVariant()) << c;
    }
}

TEST_F(MainWindowTest, ButtonOneSwapsInThePictureAndButtonTwoRefills)
{
    press(2);
    press(1);
    EXPECT_TRUE(entry()->isVisible());
    EXPECT_FALSE(list()->isVisible());

    program.db.Exec("delete from jiangxiang where id > 2");
    press(2);
    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(column(1), (std::vector<std::string>{"2", "1"}));
}

TEST_F(MainWindowTest, AClickWithoutASelectedRowOpensNothing)
{
    press(2);
    // Below the last row the list raises no click at all.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(20, list()->rowAreaHeight() - 5));
    EXPECT_EQ(list()->selection(), 0);

    // Ctrl+click on the selected row deselects it and raises the click, which then finds no row.
    list()->setSelection(2);
    // Model index row 1 is list row 2, since the model counts from 0 and the list from 1.
    const QRect second = list()->visualRect(list()->model()->index(1, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    EXPECT_EQ(list()->selection(), 0);
    EXPECT_TRUE(fakes.windows.loaded.empty());
}

TEST_F(MainWindowTest, TheEntryPictureAndAListRowOpenTheirDrawScreens)
{
    press(1);
    ASSERT_TRUE(entry()->isVisible());
    // Pressing alone loads nothing; the draw screen loads on the release.
    QTest::mousePress(entry(), Qt::LeftButton, {}, entry()->rect().center());
    EXPECT_TRUE(fakes.windows.loaded.empty()) << "opens on release, not on press";
    QTest::mouseRelease(entry(), Qt::LeftButton, {}, entry()->rect().center());
    EXPECT_EQ(fakes.windows.loaded, std::vector<std::string>{"ItemDrawScreen"});

    press(2);
    const QRect second = list()->visualRect(list()->model()->index(1, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list()->selection(), 2);
    EXPECT_EQ(fakes.windows.loaded, (std::vector<std::string>{"ItemDrawScreen", "LevelDrawScreen"}));
    // owners records the owner passed for each loaded window.
    EXPECT_EQ(fakes.windows.owners.back(), &window);
}

TEST_F(MainWindowTest, TheExitButtonEndsTheProgramWithCodeZero)
{
    // Both timers belong to pending. The first clicks exit once the event loop runs; the second
    // ends the loop with 1 after ten seconds, so exec returns 0 only if the exit button ended it.
    QObject pending; // its timers go with it
    QTimer::singleShot(0, &pending,
                       [this] { QTest::mouseClick(window.findChild<SuperbuttonEx*>("超级按钮EX1"), Qt::LeftButton); });
    QTimer::singleShot(10000, &pending, [] { QCoreApplication::exit(1); }); // the button did not end it
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// The database held by another program for longer than the connection waits: the list shows the failure
// once and keeps what it showed.
TEST_F(MainWindowTest, LevelsThatCannotBeReadKeepTheListShownWithOneBox)
{
    press(2);
    ASSERT_EQ(list()->rowCount(), 5);
    const std::string newest = list()->cellString(1, 2);

    // The held lock makes the next level read fail, and expectOneReadFailureBox checks for exactly
    // one box owned by the window.
    const auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    press(2);
    expectOneReadFailureBox(fakes.messageBox, 0, &window);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->columnCount(), 6);
    EXPECT_EQ(list()->rowCount(), 5);
    EXPECT_EQ(list()->cellString(1, 2), newest);
    held->release();

    // After release, pressing again adds no box, and the list still has five rows.
    press(2);
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(list()->rowCount(), 5);
}

} // namespace
} // namespace sortivo::test

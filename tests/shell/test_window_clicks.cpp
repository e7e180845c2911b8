// Clicks that begin in one window and end after it closed or after another opened over it, sent as the
// operator's mouse sends them: to the window at the point, the modal windows really modal.
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/ToolbarEx.h"
#include "shell/MainWindow.h"
#include "support/DatabaseFixture.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace sortivo::test
{
namespace
{

class WindowClicksTest : public DatabaseFixture
{
protected:
    WindowClicksTest() : DatabaseFixture(ProgramFolder::Data::Demo), window(program)
    {
        program.services.windows = &realWindows;
        // Every participant won once: the winners list is full under the toolbar.
        folder.execSql("INSERT INTO lb_zhongjiang (yh_id, 奖项, 抽奖方式, 奖品, 轮数, 抽奖时间, 中奖后状态, 兑奖状态) "
                       "SELECT id, 1, '等级抽奖', 0, 1, '2026-12-1 10:5', '0', '0' FROM choujiang_lb");
        showActive(&window);
    }

    QWidget* toolbarButton(int number) { return window.findChild<ToolbarEx*>("工具条EX1")->button(number); }

    QtWindowService realWindows;
    MainWindow window;
};

// The windows that toolbar buttons 3 to 6 open.
const struct {
    int button;
    const char* name;
} toolbarWindows[] = {
    {3, "WinnersWindow"}, {4, "PrizeParticipantWindow"}, {5, "AwardLevelWindow"}, {6, "SettingsWindow"}};

TEST_F(WindowClicksTest, ADoubleClickOnAWindowsExitClosesThatWindowOnly)
{
    QSignalSpy mainExit(window.findChild<SuperbuttonEx*>("超级按钮EX1"), &SuperbuttonEx::clicked);
    for (const auto& w : toolbarWindows) {
        SCOPED_TRACE(w.name);
        // The exit buttons lie at the same point as the main window's.
        BoxAnswerer opened([](QDialog& shown, int) { doubleClickAt(shown.findChild<QWidget*>("超级按钮EX1")); },
                           w.name);
        clickAt(toolbarButton(w.button));
        EXPECT_EQ(opened.count(), 1);
        EXPECT_EQ(mainExit.count(), 0) << "the second click ended the program";
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(WindowClicksTest, ADoubleClickOnAToolbarButtonOpensItsWindowAndNothingInIt)
{
    bool opened = false;
    doubleClickAt(toolbarButton(3), [&] {
        auto* modal = QApplication::activeModalWidget();
        opened = modal && modal->objectName() == "WinnersWindow";
        if (modal)
            modal->close();
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << fakes.messageBox.shown.front().text;
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang where 兑奖状态='1'"), "0");
}

TEST_F(WindowClicksTest, ADoubleClickWithinOneWindowStillActs)
{
    fakes.messageBox.defaultAnswer = 2;
    BoxAnswerer opened(
        [](QDialog& winners, int) {
            auto* list = winners.findChild<SuperlistboxEx*>("超级列表框EX1");
            doubleClickAt(list->viewport(), {}, list->visualRect(list->model()->index(2, 1)).center());
            winners.close();
        },
        "WinnersWindow");
    clickAt(toolbarButton(3));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, "\r\n\r\n是否要兑现该奖项！");
}

TEST_F(WindowClicksTest, AClickInAWindowSoonAfterTheToolbarClickThatOpenedItActs)
{
    for (const auto& w : toolbarWindows) {
        SCOPED_TRACE(w.name);
        MouseClock clock;
        bool stayed = false;
        // The exit lies far from the toolbar button.
        BoxAnswerer opened(
            [&](QDialog& shown, int) {
                clock.click(shown.findChild<QWidget*>("超级按钮EX1"), 150);
                stayed = shown.isVisible();
                if (stayed)
                    shown.close(); // so the test goes on
            },
            w.name);
        clock.click(toolbarButton(w.button), 0);
        EXPECT_EQ(opened.count(), 1);
        EXPECT_FALSE(stayed) << "the click on its exit was dropped";
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(WindowClicksTest, TheRestOfADoubleClickIsDroppedAndTheNextClickActsOnItsOwnTime)
{
    // A double-click on the toolbar button opens the winners window; the rest of it, at the same point of
    // the screen, falls on a row of its list and is dropped. A click there half a second after the first
    // press is a click of its own, 250 ms after the dropped one.
    QWidget* button = toolbarButton(3);
    const QPoint point = button->mapToGlobal(button->rect().center());
    MouseClock clock;
    int afterDropped = -1, afterNext = -1, pointedRow = 0;
    BoxAnswerer opened(
        [&](QDialog& winners, int) {
            auto* list = winners.findChild<SuperlistboxEx*>("超级列表框EX1");
            const QPoint at = list->viewport()->mapFromGlobal(point);
            pointedRow = list->indexAt(at).row() + 1;
            clock.click(list->viewport(), 250, at);
            afterDropped = list->selection();
            clock.click(list->viewport(), 500, at);
            afterNext = list->selection();
            winners.close();
        },
        "WinnersWindow");
    clock.click(button, 0);
    ASSERT_EQ(opened.count(), 1);
    ASSERT_GT(pointedRow, 0) << "the toolbar button lies over no row of the list";
    EXPECT_EQ(afterDropped, 0) << "the rest of the double-click acted";
    EXPECT_EQ(afterNext, pointedRow) << "the click after the dropped one was dropped";
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << fakes.messageBox.shown.front().text;
}

TEST_F(WindowClicksTest, PicturesThatOnlyShowTakeNoFocusByClickOrTab)
{
    pressKey(Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    for (const char* picture : {"图片框EX1", "图片框EX2"}) {
        clickAt(window.findChild<QWidget*>(QString::fromUtf8(picture)));
        EXPECT_EQ(QApplication::focusWidget(), focus) << picture;
    }
    for (int tab = 0; tab < 20; ++tab) {
        pressKey(Qt::Key_Tab);
        EXPECT_FALSE(QApplication::focusWidget()->objectName().startsWith(QString::fromUtf8("图片框EX")));
    }
}

} // namespace
} // namespace sortivo::test

/*
 * Tests the window helpers: a modal run that ends when the window is destroyed, moving a control
 * while keeping omitted values, the always-on-top flag, the wait cursor and the screen size.
 */
#include "platform/WindowOps.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sortivo;

namespace
{

TEST(QtWindowService, RunsTheWindowAsModalChildUntilItIsDestroyed)
{
    QWidget owner;
    QDialog window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    bool wasModal = false;
    // The zero-delay timer fires inside the modal loop that loadWindow enters. It checks that the
    // window is modal there and then ends the loop by destroying the window.
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == &window;
        destroyWindow(&window);
    });
    QtWindowService().loadWindow(&window, &owner);

    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.parentWidget(), &owner);
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(WindowOps, MoveControlKeepsOmittedValues)
{
    QWidget window;
    QWidget control(&window);
    control.setGeometry(10, 20, 30, 40);
    // Arguments left as nullopt keep the current geometry: x 10 and width 30 stay, and y and
    // height become 5 and 60.
    moveControl(&control, std::nullopt, 5, std::nullopt, 60);
    EXPECT_EQ(control.geometry(), QRect(10, 5, 30, 60));
    moveControl(&control, 0, std::nullopt, 100, std::nullopt);
    EXPECT_EQ(control.geometry(), QRect(0, 5, 100, 60));
}

TEST(WindowOps, AlwaysOnTopAndWaitCursorSwitchOnAndOff)
{
    QWidget window;
    window.show();
    setAlwaysOnTop(&window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags can hide a widget, so the test checks that the window is still shown.
    EXPECT_TRUE(window.isVisible());
    setAlwaysOnTop(&window, false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    showWaitCursor();
    // Called twice, yet one restoreCursor clears the override below, so the calls do not stack.
    showWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    restoreCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_GT(screenWidth(), 0);
    EXPECT_GT(screenHeight(), 0);
}

} // namespace

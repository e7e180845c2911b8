// The click guard as the operator meets it: events sent to the windows, with a quick hand's timestamps.
#include "platform/kit/PictureEx.h"
#include "support/WindowInput.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace sortivo::test
{
namespace
{

TEST(ClickGuard, AReleaseWhosePressWentToAWindowGoneSinceIsDropped)
{
    // Pictures act on the release. The upper window takes the press and closes before the release, which
    // the mouse then gives to the window below.
    auto pictureWindow = [](std::unique_ptr<QWidget>& window) {
        window = std::make_unique<QWidget>();
        window->setGeometry(100, 100, 200, 200);
        auto* picture = new PictureEx(window.get());
        picture->setGeometry(0, 0, 200, 200);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return picture;
    };
    std::unique_ptr<QWidget> below, above;
    PictureEx* lower = pictureWindow(below);
    PictureEx* upper = pictureWindow(above);
    QSignalSpy lowerReleased(lower, &PictureEx::leftButtonUp);
    QSignalSpy upperReleased(upper, &PictureEx::leftButtonUp);

    MouseClock clock;
    clock.press(upper, 0);
    above->close();
    clock.release(lower, 100);
    EXPECT_EQ(upperReleased.count(), 0) << "the closed window acted";
    EXPECT_EQ(lowerReleased.count(), 0) << "the window below acted";
    clock.click(lower, 1000); // a click of its own
    EXPECT_EQ(lowerReleased.count(), 1);
}

// A box that opens where the operator has just clicked: opened by that click, the rest of a double-click
// goes nowhere in it; opened by a key pressed since (Enter with a number already used), the next click on
// the same point is a click of its own and acts, however soon it comes.
TEST(ClickGuard, AClickSoonAfterAnotherActsInAWindowThatAKeyOpened)
{
    for (const bool keyBetween : {false, true}) {
        SCOPED_TRACE(keyBetween ? "a key pressed between the clicks" : "nothing between the clicks");
        QWidget screen;
        screen.setGeometry(100, 100, 300, 300);
        auto* start = new PictureEx(&screen);
        start->setGeometry(0, 0, 300, 300);
        showActive(&screen);
        QWidget box;
        box.setGeometry(150, 150, 100, 100);
        auto* button = new PictureEx(&box);
        button->setGeometry(0, 0, 100, 100);
        QSignalSpy clicked(button, &PictureEx::leftButtonUp);

        MouseClock clock;
        const QPoint point = button->mapTo(&box, button->rect().center()) + box.pos() - screen.pos();
        clock.click(start, 0, point);
        if (keyBetween)
            pressKey(Qt::Key_Return);
        showActive(&box);
        clock.click(button, 150);
        EXPECT_EQ(clicked.count(), keyBetween ? 1 : 0);
    }
}

} // namespace
} // namespace sortivo::test

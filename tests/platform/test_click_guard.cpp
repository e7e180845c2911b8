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

} // namespace
} // namespace sortivo::test

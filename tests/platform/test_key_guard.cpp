// The key guard between the window system and the windows: a held key reaches its widget as one press,
// its repeats and one release, however the window system flags the repeats; a release that waits keeps
// its place among the input; a window that opens while a key is held never hears of it.
#include "platform/KeyGuard.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace sortivo::test
{
namespace
{

// A window that writes down the keys and clicks that reach it: "P" a press, "p" a repeated press, "R" a
// release, "r" a repeated release, "M" a mouse press.
class Recorder : public QWidget
{
public:
    explicit Recorder(QWidget* parent = nullptr) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(120, 80);
    }
    QString log;
    std::function<void()> onFirstPress;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        log += event->isAutoRepeat() ? 'p' : 'P';
        if (onFirstPress && !event->isAutoRepeat())
            std::exchange(onFirstPress, {})();
    }
    void keyReleaseEvent(QKeyEvent* event) override { log += event->isAutoRepeat() ? 'r' : 'R'; }
    void mousePressEvent(QMouseEvent*) override { log += 'M'; }
};

// Shown with the keyboard focus, as the window system gives a window that opens.
void showWithFocus(QWidget& window, QWidget* focus = nullptr)
{
    window.show();
    QApplication::setActiveWindow(&window);
    (focus ? focus : &window)->setFocus();
    ASSERT_EQ(QApplication::activeWindow(), &window);
}

// Held six repeats long: pairs 1, 3 and 5 come unflagged, 2, 4 and 6 flagged, as Qt reports them.
TEST(KeyGuard, AHeldKeyIsOnePressItsRepeatsAndOneRelease)
{
    const struct {
        Qt::Key key;
        const char* reached;
    } cases[] = {
        {Qt::Key_A, "PprpprpprpR"}, // repeats type on; an unflagged pair is one repeated press
        {Qt::Key_Space, "PprpprpprpR"},
        {Qt::Key_Return, "PR"}, // Enter's repeats go nowhere
        {Qt::Key_Enter, "PR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        Recorder window;
        showWithFocus(window);
        holdKey(c.key);
        EXPECT_EQ(window.log.toStdString(), c.reached);
    }
}

TEST(KeyGuard, AHeldEnterChoosesAButtonOnce)
{
    Recorder owner;
    showWithFocus(owner);
    QDialog box(&owner);
    auto* button = new QPushButton(QStringLiteral("确定"), &box);
    button->setAutoDefault(true);
    int chosen = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++chosen; });
    showWithFocus(box, button);

    holdKey(Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
}

TEST(KeyGuard, AWindowThatOpensWhileAKeyIsHeldIgnoresItUntilItComesUp)
{
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Recorder owner;
        showWithFocus(owner);
        QDialog box(&owner);
        auto* inBox = new Recorder(&box);
        owner.onFirstPress = [&] {
            inBox->setFocus();
            box.exec();
        };
        holdKey(key, [&] {
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(inBox->log.toStdString(), "");
            box.reject();
        });
        EXPECT_EQ(owner.log.toStdString(), "P");
        EXPECT_EQ(inBox->log.toStdString(), "");

        // The key's next press is the box's like any other.
        showWithFocus(box, inBox);
        pressKey(key);
        EXPECT_EQ(inBox->log.toStdString(), "PR");
        box.hide();
    }
}

TEST(KeyGuard, AReleaseThatWaitsComesBeforeTheNextInputOrOnceItsMomentHasPassed)
{
    Recorder window;
    showWithFocus(window);
    QWindow* handle = window.windowHandle();
    auto send = [handle](QEvent::Type type, Qt::Key key) { sendKeyEvent(handle, type, key); };
    send(QEvent::KeyPress, Qt::Key_A);
    send(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_TRUE(KeyGuard::holdsRelease());
    EXPECT_EQ(window.log.toStdString(), "P");
    send(QEvent::KeyPress, Qt::Key_B);
    EXPECT_EQ(window.log.toStdString(), "PRP");

    send(QEvent::KeyRelease, Qt::Key_B);
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(window.log.toStdString(), "PRPRM");

    send(QEvent::KeyPress, Qt::Key_C);
    send(QEvent::KeyRelease, Qt::Key_C);
    waitUntil([] { return !KeyGuard::holdsRelease(); }, "the release's moment to pass");
    EXPECT_EQ(window.log.toStdString(), "PRPRMPR");
}

// Only a press at the release's own instant makes a pair a repeat: a second tap that comes while the first
// one's release still waits is a press of its own (a quick Enter start and stop both act).
TEST(KeyGuard, TwoQuickTapsOfOneKeyActTwice)
{
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Recorder window;
        showWithFocus(window);
        QWindow* handle = window.windowHandle();
        const ulong t = 2000000;
        sendKeyEvent(handle, QEvent::KeyPress, key, t);
        sendKeyEvent(handle, QEvent::KeyRelease, key, t + 20);
        ASSERT_TRUE(KeyGuard::holdsRelease());
        sendKeyEvent(handle, QEvent::KeyPress, key, t + 35);
        sendKeyEvent(handle, QEvent::KeyRelease, key, t + 55);
        KeyGuard::deliverHeldRelease();
        EXPECT_EQ(window.log.toStdString(), "PRPR");
    }
}

// The window system hands on a repeat pair's press a moment after its release, in a later turn of the event
// loop: the release waits for it there.
TEST(KeyGuard, ARepeatPairWhosePressComesInALaterTurnIsStillARepeat)
{
    const struct {
        Qt::Key key;
        const char* reached;
    } cases[] = {
        {Qt::Key_A, "PpR"},
        {Qt::Key_Return, "PR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        Recorder window;
        showWithFocus(window);
        // The window's opening brings the pointer's entry, which is input too and would end the wait early.
        QCoreApplication::processEvents();
        QWindow* handle = window.windowHandle();
        const ulong t = 3000000;
        sendKeyEvent(handle, QEvent::KeyPress, c.key, t);
        // Started ahead of the release's wait, so it fires first of the two however late this runs.
        bool pairDone = false;
        QTimer::singleShot(5, [&] {
            sendKeyEvent(handle, QEvent::KeyPress, c.key, t + 40);
            pairDone = true;
        });
        sendKeyEvent(handle, QEvent::KeyRelease, c.key, t + 40);
        EXPECT_EQ(window.log.toStdString(), "P");
        waitUntil([&] { return pairDone; }, "the repeat pair's press");
        sendKeyEvent(handle, QEvent::KeyRelease, c.key, t + 80);
        KeyGuard::deliverHeldRelease();
        EXPECT_EQ(window.log.toStdString(), c.reached);
    }
}

// A window that goes as a key it took comes up, as a screen that closes on a key.
class ClosesOnRelease : public QWidget
{
public:
    ClosesOnRelease()
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(120, 80);
    }

protected:
    void keyReleaseEvent(QKeyEvent*) override { delete this; }
};

// The next key meant for that window delivers the waiting release, which deletes the window: the key has
// no one left to reach and goes no further (the sanitizer build catches a touch of the gone window).
TEST(KeyGuard, AKeyForAWindowThatTheWaitingReleaseClosesGoesNowhere)
{
    const struct {
        const char* name;
        Qt::Key key;
    } cases[] = {
        {"another key", Qt::Key_B},
        {"the same key again", Qt::Key_A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> window = new ClosesOnRelease;
        showWithFocus(*window);
        const QPointer<QWindow> handle = window->windowHandle();
        const ulong t = 4000000;
        sendKeyEvent(handle, QEvent::KeyPress, Qt::Key_A, t);
        sendKeyEvent(handle, QEvent::KeyRelease, Qt::Key_A, t + 30);
        ASSERT_TRUE(KeyGuard::holdsRelease());
        ASSERT_TRUE(window);

        sendKeyEvent(handle, QEvent::KeyPress, c.key, t + 45);
        EXPECT_FALSE(window);
        EXPECT_FALSE(handle);
        EXPECT_FALSE(KeyGuard::holdsRelease());
    }
}

} // namespace
} // namespace sortivo::test

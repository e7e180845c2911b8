#include "support/WindowInput.h"

#include "platform/KeyGuard.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace sortivo::test
{

namespace
{

QPoint windowPoint(QWidget* control, QPoint at)
{
    const QPoint local = at.isNull() ? control->rect().center() : at;
    return control->mapTo(control->window(), local);
}

// A left press or release at a point of the window, with the time the window system would give it.
void sendMouse(QWindow* window, QPoint local, bool press, ulong timestamp)
{
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), press ? Qt::LeftButton : Qt::NoButton,
                        Qt::LeftButton, press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, Qt::NoModifier,
                        timestamp);
}

// Timestamps a millisecond apart: fast enough for Qt to make the second press a double-click.
void sendMouseNext(QWindow* window, QPoint local, bool press)
{
    sendMouse(window, local, press, ++QTest::lastMouseTimestamp);
}

// The window on top at a point of the screen: a modal window over the others, then the active one.
QWindow* windowAt(QPoint global)
{
    auto covers = [global](QWidget* w) { return w && w->isVisible() && w->frameGeometry().contains(global); };
    if (QWidget* modal = QApplication::activeModalWidget(); covers(modal))
        return modal->windowHandle();
    if (QWidget* active = QApplication::activeWindow(); covers(active))
        return active->windowHandle();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (covers(top))
            return top->windowHandle();
    return nullptr;
}

} // namespace

void clickAt(QWidget* control, QPoint at)
{
    // Well after any earlier click, also one whose release has not returned yet (it opened a modal window).
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(control, at),
                      QTest::mouseDoubleClickInterval);
}

void doubleClickAt(QWidget* control, const std::function<void()>& afterSecond, QPoint at)
{
    QWindow* first = control->window()->windowHandle();
    const QPoint local = windowPoint(control, at);
    const QPoint global = first->mapToGlobal(local);
    QTest::lastMouseTimestamp += 1000; // well after any earlier click
    bool done = false;
    sendMouseNext(first, local, true);
    // Queued before the first release, so it runs in any modal loop that the release starts.
    QTimer::singleShot(0, [&] {
        if (QWindow* second = windowAt(global)) {
            const QPoint point = second->mapFromGlobal(global);
            sendMouseNext(second, point, true);
            sendMouseNext(second, point, false);
        }
        done = true;
        if (afterSecond)
            afterSecond();
    });
    sendMouseNext(first, local, false);
    waitUntil([&] { return done; }, "the second click of a double-click");
    QTest::lastMouseTimestamp += 1000;
}

bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    const bool active = QTest::qWaitForWindowActive(window);
    EXPECT_TRUE(active) << window->objectName().toStdString() << " never became the active window";
    return active;
}

QWindow* focusWindow()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window()->windowHandle();
    if (QWidget* active = QApplication::activeWindow())
        return active->windowHandle();
    return QGuiApplication::focusWindow();
}

namespace
{

// Where the window system hands the focus when no window holds it after some input: back to the window that
// held it, or, should that have closed (a box the input answered), to its owner. Off screen, nothing does.
class FocusReturn
{
public:
    void note(QWindow* focus)
    {
        m_window = focus;
        m_owner = focus ? focus->transientParent() : nullptr;
    }
    void handBack() const
    {
        if (QApplication::activeWindow())
            return;
        QWindow* to = m_window && m_window->isVisible() ? m_window.data() : m_owner.data();
        if (!to || !to->isVisible())
            return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == to)
                QApplication::setActiveWindow(top);
    }

private:
    QPointer<QWindow> m_window;
    QPointer<QWindow> m_owner;
};

struct HeldKey {
    Qt::Key key = Qt::Key_unknown;
    int repeats = 0;
    std::function<void()> afterRelease;
    ulong time = 0;
    int step = 0;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    FocusReturn focusReturn;
};

// The focus, as the window system keeps it.
QWindow* heldKeyWindow(HeldKey& hold)
{
    if (QWindow* focus = focusWindow()) {
        hold.focusReturn.note(focus);
        return focus;
    }
    hold.focusReturn.handBack();
    return focusWindow();
}

void sendHeldKey(HeldKey& hold, QEvent::Type type, bool repeat)
{
    if (QWindow* window = heldKeyWindow(hold))
        sendKeyEvent(window, type, hold.key, hold.time, repeat);
}

// One step of a held key: the press, a release/press pair, the last release, then the wait for its
// delivery. The next step is queued first, so it comes inside a box that this one opens.
void holdStep(const std::shared_ptr<HeldKey>& hold)
{
    const int step = hold->step++;
    const int lastRelease = hold->repeats + 1;
    if (step > lastRelease) {
        if (KeyGuard::holdsRelease()) {
            hold->step = step;
            QTimer::singleShot(5, [hold] { holdStep(hold); });
            return;
        }
        if (hold->afterRelease)
            hold->afterRelease();
        *hold->done = true;
        return;
    }
    QTimer::singleShot(0, [hold] { holdStep(hold); });
    if (step == 0) {
        sendHeldKey(*hold, QEvent::KeyPress, false);
        return;
    }
    hold->time += 40; // the window system's repeat rate
    if (step == lastRelease) {
        sendHeldKey(*hold, QEvent::KeyRelease, false);
        return;
    }
    // The pair comes together, the press right behind the release.
    const bool flagged = step % 2 == 0;
    sendHeldKey(*hold, QEvent::KeyRelease, flagged);
    sendHeldKey(*hold, QEvent::KeyPress, flagged);
}

} // namespace

void sendKeyEvent(QWindow* window, QEvent::Type type, Qt::Key key, ulong timestamp, bool autoRepeat)
{
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat, 1);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(window, &event);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    FocusReturn focusReturn;
    focusReturn.note(focusWindow());
    QTest::keyClick(focusWindow(), key, modifiers);
    KeyGuard::deliverHeldRelease();
    focusReturn.handBack();
}

void keyDown(Qt::Key key)
{
    QTest::keyPress(focusWindow(), key);
}

void keyUp(Qt::Key key)
{
    FocusReturn focusReturn;
    focusReturn.note(focusWindow());
    QTest::keyRelease(focusWindow(), key);
    KeyGuard::deliverHeldRelease();
    focusReturn.handBack();
}

std::shared_ptr<const bool> startHoldingKey(Qt::Key key, const std::function<void()>& afterRelease, int repeats)
{
    static ulong lastTime = 1000000000; // far from the times the window system gives QTest's keys
    lastTime += 100000;
    auto hold = std::make_shared<HeldKey>();
    hold->key = key;
    hold->repeats = repeats;
    hold->afterRelease = afterRelease;
    hold->time = lastTime;
    holdStep(hold);
    return hold->done;
}

void holdKey(Qt::Key key, const std::function<void()>& afterRelease, int repeats)
{
    const std::shared_ptr<const bool> done = startHoldingKey(key, afterRelease, repeats);
    waitUntil([done] { return *done; }, "a held key's last release to be delivered");
}

void waitUntil(const std::function<bool()>& done, const char* awaited)
{
    const QDeadlineTimer deadline(60000); // only a hang takes this long
    QTimer wake;                          // so the wait below sees the deadline even when nothing else comes
    wake.start(10);
    while (!done()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "still waiting for " << awaited;
            return;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BoxAnswerer::BoxAnswerer(std::function<void(QDialog&, int)> answer, const char* name)
    : m_answer(std::move(answer)), m_poll(std::make_unique<QTimer>()), m_name(QString::fromUtf8(name))
{
    m_poll->setInterval(0);
    QObject::connect(m_poll.get(), &QTimer::timeout, [this] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Handed over once active, as the operator's keys reach it only then.
        if (!box || box == m_last || !box->isActiveWindow() || box->objectName() != m_name)
            return;
        m_last = box;
        auto* text = box->findChild<QLabel*>(QStringLiteral("messageText"));
        texts << (text ? text->text() : QString());
        m_answer(*box, count());
    });
    m_poll->start();
}

BoxAnswerer::~BoxAnswerer() = default;

MouseClock::MouseClock() : m_start(QTest::lastMouseTimestamp + 10000) {}

MouseClock::~MouseClock()
{
    QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, m_start + m_last + 10000);
}

void MouseClock::send(QWidget* control, int ms, QPoint at, bool press)
{
    send(control->window()->windowHandle(), windowPoint(control, at), ms, press);
}

void MouseClock::send(QWindow* window, QPoint local, int ms, bool press)
{
    m_last = std::max(m_last, ms);
    sendMouse(window, local, press, ulong(m_start + ms));
    QCoreApplication::processEvents();
}

void MouseClock::press(QWidget* control, int ms, QPoint at)
{
    send(control, ms, at, true);
}

void MouseClock::release(QWidget* control, int ms, QPoint at)
{
    send(control, ms, at, false);
}

void MouseClock::click(QWidget* control, int ms, QPoint at)
{
    // The release goes where the press went, as the mouse's grab sends it, also if the press closed that.
    QPointer<QWindow> window = control->window()->windowHandle();
    const QPoint local = windowPoint(control, at);
    send(window, local, ms, true);
    if (window)
        send(window, local, ms + 1, false);
}

} // namespace sortivo::test

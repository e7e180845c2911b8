#pragma once
// Input as the operator gives it: mouse events at a control's point on its top-level window, so that Qt's
// own routing (and the click guard) decide who gets them, and keys to whatever holds the focus.

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>

class QDialog;
class QTimer;
class QWidget;
class QWindow;

namespace sortivo::test
{

// A left click at a point of the control (its centre by default), sent to its top-level window, a click of
// its own: well after any earlier one.
void clickAt(QWidget* control, QPoint at = {});

// A fast double-click at a point of the control: the first click goes to the control's window, the second
// to whatever window lies at that point of the screen once the first is handled (a window the first click
// opened, or the one below a window it closed). afterSecond runs right after the second click, still
// inside any modal loop the first one started, so it can close what opened.
void doubleClickAt(QWidget* control, const std::function<void()>& afterSecond = {}, QPoint at = {});

// Shows the window and makes it the active one, as when it opens over its owner; false (and a test failure)
// when it never became active.
bool showActive(QWidget* window);
template <typename Window> std::unique_ptr<Window> showActive(std::unique_ptr<Window> window)
{
    showActive(window.get());
    return window;
}

// The window that holds the keyboard focus.
QWindow* focusWindow();
// A key event straight to the window, as the window system hands it on, with the time it gives it: nothing
// is handled in between, so a release that the key guard holds back still waits when the next event comes.
void sendKeyEvent(QWindow* window, QEvent::Type type, Qt::Key key, ulong timestamp = 0, bool autoRepeat = false);
// A key pressed and released, or only pressed or only released, at the focus as it stands. A release is
// delivered before these return (the key guard would hold it back a moment, to learn whether it repeats).
// Should the key close the window that held the focus (a box it answered), the focus goes back to that
// window's owner, as the window system hands it back; so it does when a box that the key opened and closed
// leaves no window active.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void keyDown(Qt::Key key);
void keyUp(Qt::Key key);

// A key held down as the window system delivers it, each event to the focus as it stands then: the
// press, `repeats` release/press pairs (a pair shares one timestamp; every other pair comes unflagged,
// as some do), then the last release. Each step is queued before the step ahead of it sends, so a box
// that one of them opens gets the rest. afterRelease runs once the last release has been delivered,
// still inside any box it opened, so it can look at the box and close it.
void holdKey(Qt::Key key, const std::function<void()>& afterRelease = {}, int repeats = 6);
// As holdKey, but returns after the press, leaving the rest to the event loop: for a hold that begins
// inside a box and closes it. The flag turns true once holdKey would have returned.
std::shared_ptr<const bool> startHoldingKey(Qt::Key key, const std::function<void()>& afterRelease = {},
                                            int repeats = 6);

// Handles events until done says so; fails, saying what it awaited, when that takes longer than any
// machine would (a hang).
void waitUntil(const std::function<bool()>& done, const char* awaited);

// While it lives, hands each modal dialog of that name (by default the real message box) to answer once
// it shows, with its number (1 for the first): a dialog opened by a handler blocks it until closed.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(std::function<void(QDialog& box, int number)> answer, const char* name = "messageBox");
    ~BoxAnswerer();

    int count() const { return int(texts.size()); }
    QStringList texts; // the text of each box shown, in order

private:
    std::function<void(QDialog&, int)> m_answer;
    std::unique_ptr<QTimer> m_poll;
    QPointer<QDialog> m_last;
    QString m_name;
};

// Mouse input on a clock of the test's own, for clicks that come closer together than a double-click:
// each event carries the timestamp ms milliseconds after the clock's start, which lies well after any
// earlier input; input after the clock is gone comes well after its last event.
class MouseClock
{
public:
    MouseClock();
    ~MouseClock();
    MouseClock(const MouseClock&) = delete;
    MouseClock& operator=(const MouseClock&) = delete;

    // A left press, release or click (released 1 ms after the press) at a point of the control (its centre
    // by default), sent to its top-level window at time ms.
    void press(QWidget* control, int ms, QPoint at = {});
    void release(QWidget* control, int ms, QPoint at = {});
    void click(QWidget* control, int ms, QPoint at = {});

private:
    void send(QWidget* control, int ms, QPoint at, bool press);
    void send(QWindow* window, QPoint local, int ms, bool press);
    int m_start;
    int m_last = 0;
};

} // namespace sortivo::test

#pragma once
// One physical key press acts at most once, however long the key is held.
// - The window system repeats a held key as release/press pairs. Most come flagged as repeats, but some
//   come unflagged, told apart only by the pair's equal timestamps. So a release waits a moment to see
//   whether its key goes down again at the same instant: such a pair is a repeat, the release goes and
//   the press comes on flagged. Any other input first delivers the waiting release, so order holds.
// - Enter's repeats go nowhere: dialogs and buttons take Enter on its press without asking whether it
//   repeats, so a held Enter would choose a button again and again.
// - A key's repeats and release reach only the window that took its press: a box that opens while the
//   key is held ignores the key until it comes up.
// Installed once on the application, at start-up, so it sees every key on its way to a window.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

class QCoreApplication;
class QKeyEvent;
class QWindow;

namespace sortivo
{

class KeyGuard : public QObject
{
    Q_OBJECT
public:
    // How long a release waits for the press that would make it a repeat; the two of a pair come
    // together, so this only covers the moment between their arrivals.
    static constexpr int holdBackMs = 40;

    // Installs the guard on app, which owns it; a second call installs nothing more.
    static void install(QCoreApplication& app);
    // Whether a release is waiting to learn whether its key repeats.
    static bool holdsRelease();
    // Delivers a waiting release now, for a sender of keys that knows no press of its key follows.
    static void deliverHeldRelease();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyGuard(QObject* parent);
    void hold(QWindow& window, const QKeyEvent& release);
    void deliverHeld();
    void sendOn(QWindow& window, QKeyEvent& event);
    // Whether a key event that passed the hold is to be dropped at this window.
    bool dropped(QWindow& window, const QKeyEvent& event);

    std::unique_ptr<QKeyEvent> m_held; // the release that waits
    QPointer<QWindow> m_heldWindow;
    QTimer m_holdTimer;
    const QEvent* m_passing = nullptr;               // sent on by the guard: never held again
    std::map<int, QPointer<QWindow>> m_pressWindows; // keys down, by the window that took their press
};

} // namespace sortivo

#pragma once
// The rest of a double-click acts only in the window where the double-click began. A second press of the
// same button within the double-click time and distance of the last press that acted, landing in another
// window (one the first click opened, or uncovered by closing the one above it), is dropped with its
// double-click event and its release. Any other press is a new click and acts, as does one after a key went
// down since that press: then the key, not the click, opened what it lands in. A popup and the window that
// owns it (a combo box's list and its form) count as one window. A release whose press went to a window
// that has gone since is dropped too. Installed once on the application, at start-up, so it sees every
// mouse and key event on its way to a window.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QCoreApplication;
class QMouseEvent;
class QWindow;

namespace sortivo
{

class ClickGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard on app, which owns it; a second call installs nothing more.
    static void install(QCoreApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickGuard(QObject* parent);
    // Whether the event is the rest of a click that began in another window, to be dropped.
    bool dropped(QWindow& window, const QMouseEvent& event);
    bool restOfDoubleClick(QWindow* window, const QMouseEvent& press) const;

    QPointer<QWindow> m_pressWindow; // the window (a popup's owner) of the last press that acted
    bool m_pressed = false;          // a press acted (m_pressWindow may since be gone)
    quint64 m_pressTime = 0;
    QPoint m_pressPoint;          // on the screen
    bool m_keySincePress = false; // a key went down after that press: the next press is a click of its own
    Qt::MouseButton m_pressButton = Qt::NoButton;
    Qt::MouseButtons m_dropping; // buttons whose press was dropped: their double-click and release go too
};

} // namespace sortivo

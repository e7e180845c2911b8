#pragma once
// A click acts only in the top-level window where it began. The rest of a click or double-click (the
// second press of a double-click, its double-click event, the releases) never acts in another window:
// a window that a first click opened, or uncovered by closing the one above it, ignores it. Installed
// once on the application, at start-up, so it sees every mouse event on its way to a window.

#include <QObject>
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

    QPointer<QWindow> m_pressWindow; // where the last press that acted went
    bool m_pressed = false;          // a press was seen (m_pressWindow may since be gone)
    quint64 m_pressTime = 0;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    Qt::MouseButtons m_dropping; // buttons whose press was dropped: their double-click and release go too
};

} // namespace sortivo

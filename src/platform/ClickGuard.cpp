#include "platform/ClickGuard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace sortivo
{

namespace
{

const char* const guardName = "sortivoClickGuard";

// The window a click in window belongs to: a popup (a combo box's list, a menu) belongs to the window that
// opened it.
QWindow* clickWindow(QWindow* window)
{
    while (window && window->type() == Qt::Popup) {
        QWindow* owner = window->transientParent();
        if (!owner) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == window && top->parentWidget())
                    owner = top->parentWidget()->window()->windowHandle();
        }
        if (!owner)
            break;
        window = owner;
    }
    return window;
}

} // namespace

ClickGuard::ClickGuard(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(guardName));
}

void ClickGuard::install(QCoreApplication& app)
{
    if (app.findChild<ClickGuard*>(QString::fromLatin1(guardName), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new ClickGuard(&app));
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events reach the top-level window first; what a window hands on to its widgets is its own.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && watched->isWindowType() && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        m_keySincePress = true;
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWindowType())
        return false;
    return dropped(*static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event));
}

bool ClickGuard::restOfDoubleClick(QWindow* window, const QMouseEvent& press) const
{
    if (!m_pressed || m_keySincePress || press.button() != m_pressButton || window == m_pressWindow)
        return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const quint64 interval = quint64(hints->mouseDoubleClickInterval());
    if (press.timestamp() < m_pressTime || press.timestamp() - m_pressTime >= interval)
        return false;
    const QPoint moved = press.globalPosition().toPoint() - m_pressPoint;
    const int distance = hints->mouseDoubleClickDistance();
    return qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
}

bool ClickGuard::dropped(QWindow& target, const QMouseEvent& event)
{
    const Qt::MouseButton button = event.button();
    QWindow* window = clickWindow(&target);
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (restOfDoubleClick(window, event)) {
            // Dropped presses leave the time and place of the click they follow as they are.
            m_dropping |= button;
            return true;
        }
        m_dropping &= ~button;
        m_pressed = true;
        m_keySincePress = false;
        m_pressWindow = window;
        m_pressTime = event.timestamp();
        m_pressPoint = event.globalPosition().toPoint();
        m_pressButton = button;
        return false;
    case QEvent::MouseButtonDblClick:
        return m_dropping.testFlag(button) || (m_pressed && m_pressWindow != window);
    case QEvent::MouseButtonRelease:
        if (m_dropping.testFlag(button)) {
            m_dropping &= ~button;
            return true;
        }
        // The press went to a window that has gone since.
        return m_pressed && button == m_pressButton && m_pressWindow != window;
    default:
        return false;
    }
}

} // namespace sortivo

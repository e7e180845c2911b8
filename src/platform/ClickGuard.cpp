#include "platform/ClickGuard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

namespace sortivo
{

namespace
{

const char* const guardName = "sortivoClickGuard";

bool isPopup(const QWindow& window)
{
    return window.type() == Qt::Popup;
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
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWindowType())
        return false;
    return dropped(*static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event));
}

bool ClickGuard::dropped(QWindow& window, const QMouseEvent& event)
{
    const Qt::MouseButton button = event.button();
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        // A popup (a combo box's list) takes the rest of the click that opened it.
        const bool popup = isPopup(window) || QApplication::activePopupWidget();
        const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const bool rest = m_pressed && button == m_pressButton && event.timestamp() >= m_pressTime &&
                          event.timestamp() - m_pressTime < interval;
        m_pressed = true;
        m_pressTime = event.timestamp();
        m_pressButton = button;
        if (rest && !popup && m_pressWindow != &window) {
            // The window where the click began stays its window while the clicks come fast.
            m_dropping |= button;
            return true;
        }
        m_pressWindow = &window;
        m_dropping &= ~button;
        return false;
    }
    case QEvent::MouseButtonDblClick:
        return m_dropping.testFlag(button) || (m_pressed && m_pressWindow != &window && !isPopup(window));
    case QEvent::MouseButtonRelease:
        if (m_dropping.testFlag(button)) {
            m_dropping &= ~button;
            return true;
        }
        // The press went to a window that has gone since.
        return m_pressed && button == m_pressButton && m_pressWindow != &window && !isPopup(window) &&
               !QApplication::activePopupWidget();
    default:
        return false;
    }
}

} // namespace sortivo

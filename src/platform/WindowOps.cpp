/*
 * Qt versions of the runtime's window operations: running a modal child window, closing it, focus,
 * the wait cursor, screen size, placement and the stay-on-top flag. loadWindow blocks in exec
 * until the window closes. destroyWindow is the usual way to end that exec from inside the window.
 */
#include "platform/WindowOps.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace sortivo
{

void QtWindowService::loadWindow(QDialog* window, QWidget* owner)
{
    if (!window)
        return;
    // The window is reparented only when its owner changes. A widget not yet marked as a window
    // gets the Dialog type, so setParent keeps it as a separate window instead of embedding it
    // inside owner.
    if (window->parentWidget() != owner) {
        Qt::WindowFlags flags = window->windowFlags();
        if (!(flags & Qt::Window))
            flags |= Qt::Dialog;
        window->setParent(owner, flags); // setParent alone would drop the window's flags
    }
    // Application modality blocks input to every other window, not only to owner.
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
}

void destroyWindow(QWidget* window)
{
    if (window)
        window->close();
}

void focusFirstEditBox(QWidget* window)
{
    // Walks the Tab chain from the window around to itself. The window() test skips widgets of
    // other windows. isVisibleTo rather than isVisible lets this run before the window is shown.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        const bool editBox = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (editBox && w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void processEvents()
{
    QCoreApplication::processEvents();
}

void showWaitCursor()
{
    // With an override already active, the top cursor is replaced instead of pushed, so the stack
    // never grows.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreCursor()
{
    // Pops every override, including ones pushed by other code.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

int screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, 0.
    return screen ? screen->geometry().width() : 0;
}

int screenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

void moveControl(QWidget* control, std::optional<int> left, std::optional<int> top, std::optional<int> width,
                 std::optional<int> height)
{
    if (!control)
        return;
    // For a window, the current place includes its frame, matching what move() sets for a window;
    // the size is always the client size.
    const QRect now = control->isWindow() ? control->frameGeometry() : control->geometry();
    const QPoint place(left.value_or(now.x()), top.value_or(now.y()));
    const QSize size(width.value_or(control->width()), height.value_or(control->height()));
    control->resize(size);
    control->move(place);
}

void setAlwaysOnTop(QWidget* window, bool onTop)
{
    if (!window)
        return;
    QWidget* top = window->window();
    // Returns early when the flag already matches, so a shown window is not hidden and shown again
    // for nothing.
    if (top->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool shown = top->isVisible();
    top->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides a shown window
    if (shown)
        top->show();
}

} // namespace sortivo

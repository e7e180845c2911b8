#pragma once
// Window operations of the runtime over Qt.
//
// Ownership rule for modal child windows: the opener creates the window (on the stack or in a
// unique_ptr), passes it to loadWindow, which returns once the window has closed, and lets it go out of
// scope right after. So a window is destroyed when it closes, and its destructor is its
// "about to be destroyed" step (a draw screen stops its music there): it runs however the window closed,
// with the real service and with the test fake alike.

#include "platform/Services.h"

#include <optional>

class QDialog;
class QWidget;

namespace sortivo
{

class QtWindowService : public WindowService
{
public:
    // Makes the window a modal child of owner (none: a top-level modal window) and runs it until it
    // closes. The window's own flags (frameless, stays on top, ...) are kept.
    void loadWindow(QDialog* window, QWidget* owner) override;
};

// Closes a loaded window (close(): its closeEvent runs; a dialog's exec then returns).
void destroyWindow(QWidget* window);

// Handles the events waiting, then returns.
void processEvents();

// Hourglass on and off; not counted: one restoreCursor ends any number of showWaitCursor.
void showWaitCursor();
void restoreCursor();

// The primary screen's size in pixels.
int screenWidth();
int screenHeight();

// Moves and sizes a window or control; an omitted value keeps the current one.
void moveControl(QWidget* control, std::optional<int> left, std::optional<int> top, std::optional<int> width,
                 std::optional<int> height);

// Gives the keyboard focus, when the window shows, to its first edit box in Tab order that is shown
// and enabled; a window without one keeps Qt's choice.
void focusFirstEditBox(QWidget* window);

// Keeps a window above all others, or not. A shown window is shown again after the change.
void setAlwaysOnTop(QWidget* window, bool onTop);

} // namespace sortivo

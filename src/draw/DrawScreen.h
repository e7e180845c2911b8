#pragma once
// What the two full-screen draw screens share: the frameless window over the whole primary screen, the
// controls both carry, their common set-up steps, the exit button, the music stopped when the screen goes,
// and the Enter plumbing that turns one Enter press into exactly one call of the screen's toggle.

#include "draw/NamesLabel.h"

#include <QDialog>
#include <QString>

namespace sortivo
{

struct Program;
class WindowEx;
class LabelEx;
class PictureEx;
class SuperbuttonEx;
class Timer;

class DrawScreen : public QDialog
{
    Q_OBJECT
public:
    // Places the screen's controls from the window's width and height.
    using Layout = void (*)(QWidget* screen);

    // Stops whatever music plays, however the screen closed.
    ~DrawScreen() override;

    // Once the screen has been closed (exit button, Escape, the window system). A draw handles pending
    // events on its way, and one of them may be the close: the draw then goes no further.
    bool closed() const { return m_closed; }
    void done(int result) override;

protected:
    // Creates the shared controls at their design places on a 763 x 516 window. statusText is the
    // status line's design text; layout runs on every size change.
    DrawScreen(Program& program, QWidget* owner, const char* name, const QString& caption, const QString& statusText,
               Layout layout);

    // The screen's draw: starts it when idle, stops it when rolling.
    virtual void toggleDraw() = 0;

    // Calls toggleDraw unless a call is still running (the toggle handles pending events on its way, which
    // may carry a second click or Enter): calls never interleave.
    void runTrigger();

    // Set-up steps, in the order each screen's creation calls them.
    void loadBackground(); // bg into the frame; a missing file gives no picture
    void colourLabels();   // yellow title, subtitle, status line and footer
    void registerStatusHotkey();
    void fillScreen();            // 0,0 at the primary screen's size; the size change lays the controls out
    void applyOnTop();            // cjckzd
    void applyExitButtonSwitch(); // cjesc
    void loadQrPicture();         // weixin; empty keeps the design picture

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    Program& m_program;
    WindowEx* m_frame;
    LabelEx* m_title;
    LabelEx* m_subtitle;
    NamesLabel* m_results;
    Timer* m_timer;
    PictureEx* m_startPicture; // its tag is the draw state: "1" idle, "2" rolling
    SuperbuttonEx* m_exitButton;
    PictureEx* m_qrPicture;
    LabelEx* m_status;
    LabelEx* m_footer;

private:
    void exitScreen();
    // The key events of the start picture and the frame: Enter acts when it is released.
    void kitKeyEvent(int virtualKey, int downUp);

    Layout m_layout;
    bool m_toggling = false;
    bool m_closed = false;
};

// Whether screen is a draw screen that has been closed.
bool drawScreenClosed(const QWidget* screen);

// The start picture as every opening of a draw screen shows it: the design picture, shown.
void showOpeningStartPicture(PictureEx& picture);

} // namespace sortivo

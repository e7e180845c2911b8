#pragma once
// When a kit control raises the up event of a key. Enter's up event belongs to the control its press
// reached: a release whose press went elsewhere (another control, a box that the press closed) is no
// press here, so a trigger on Enter's release acts once per press. Held down, Enter repeats its press and
// release: an auto-repeated press arms nothing and an auto-repeated release raises none.

#include "platform/Keys.h"

namespace sortivo
{

class EnterPress
{
public:
    void keyDown(const QKeyEvent& event)
    {
        if (isEnterKey(event) && !event.isAutoRepeat())
            m_down = true;
    }

    // Whether the control raises the up event of this release.
    bool raisesKeyUp(const QKeyEvent& event)
    {
        if (event.isAutoRepeat())
            return false;
        if (!isEnterKey(event))
            return true;
        const bool pressedHere = m_down;
        m_down = false;
        return pressedHere;
    }

    // The keys of a control that does nothing else with them (a picture, a frame): its key event is raised
    // as a key goes down and, by the rule above, as it comes up; Escape goes on to the window, which decides
    // whether it closes. raise takes the virtual key code and 1 for down, 0 for up.
    template <typename Raise> void takePress(QKeyEvent& event, Raise&& raise)
    {
        keyDown(event);
        raise(virtualKeyCode(event), 1);
        event.setAccepted(event.key() != Qt::Key_Escape);
    }
    template <typename Raise> void takeRelease(QKeyEvent& event, Raise&& raise)
    {
        if (raisesKeyUp(event))
            raise(virtualKeyCode(event), 0);
        event.accept();
    }

private:
    bool m_down = false;
};

} // namespace sortivo

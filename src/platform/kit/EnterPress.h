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

private:
    bool m_down = false;
};

} // namespace sortivo

#pragma once
// System-wide hotkeys. Every registration is kept; on X11 the key is also grabbed on the root window, so
// it reaches this program whichever window has the focus. Other platforms only keep the record.

#include "platform/Services.h"

#include <cstdint>
#include <vector>

namespace sortivo
{

// Windows virtual key -> X keysym (0 for a key we do not map) and MOD_* bits -> X modifier mask.
std::uint32_t keysymForVirtualKey(int virtualKey);
std::uint16_t x11ModifierMask(int modifiers);

class X11HotkeyService : public HotkeyService
{
public:
    struct Registration {
        QWidget* window;
        QWidget* notify;
        int modifiers;
        int virtualKey;
        bool grabbed; // the X server granted the grab
    };

    // True when recorded and, on X11, grabbed; false when X11 refused the key or it cannot be mapped.
    bool registerHotkey(QWidget* window, QWidget* notify, int modifiers, int virtualKey) override;

    const std::vector<Registration>& registrations() const { return registrations_; }

private:
    std::vector<Registration> registrations_;
};

} // namespace sortivo

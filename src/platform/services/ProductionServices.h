#pragma once
// The production instances of the services this folder provides. main owns one for the whole run (inside
// the application object's lifetime) and points a Services struct at it; the message boxes, the window
// service and the clock come from elsewhere.

#include "platform/services/QtFileDialogService.h"
#include "platform/services/QtMusicPlayer.h"
#include "platform/services/SystemTickCount.h"
#include "platform/services/ThreadWork.h"
#include "platform/services/X11HotkeyService.h"
#include "platform/services/XdgDesktopShell.h"

namespace sortivo
{

struct ProductionServices {
    QtMusicPlayer music;
    QtFileDialogService fileDialog;
    XdgDesktopShell desktop;
    X11HotkeyService hotkey;
    SystemTickCount tickCount;
    ThreadWork background;

    // Fills the slots of the services above and leaves the others as they are.
    void wireInto(Services& services)
    {
        services.music = &music;
        services.fileDialog = &fileDialog;
        services.desktop = &desktop;
        services.hotkey = &hotkey;
        services.tickCount = &tickCount;
        services.background = &background;
    }
};

} // namespace sortivo

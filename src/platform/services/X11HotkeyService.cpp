/*
 * Turns a Windows-style hotkey (MOD_* bits and a virtual key) into an X keysym and modifier mask.
 * On the xcb platform it also grabs the key on the root window, through Xlib and xcb functions
 * looked up at run time. registerHotkey records every request, grabbed or not, and reports the
 * outcome. grabOnX11 does the X work and needs a QGuiApplication already running on X11.
 */
#include "platform/services/X11HotkeyService.h"

#include <QGuiApplication>
#include <QLibrary>

#include <cstdlib>
#include <xcb/xcb.h>

namespace sortivo
{

namespace
{

// X modifier masks.
constexpr std::uint16_t ShiftMask = 0x0001;
constexpr std::uint16_t LockMask = 0x0002;
constexpr std::uint16_t ControlMask = 0x0004;
constexpr std::uint16_t Mod1Mask = 0x0008; // Alt
constexpr std::uint16_t Mod2Mask = 0x0010; // Num Lock
constexpr std::uint16_t Mod4Mask = 0x0040; // Super

// RegisterHotKey's MOD_* bits.
constexpr int ModAlt = 0x0001;
constexpr int ModControl = 0x0002;
constexpr int ModShift = 0x0004;
constexpr int ModWin = 0x0008;

// The X libraries are already loaded by Qt's xcb platform plugin; resolving them at run time keeps them
// off our link line and leaves other platforms untouched.
struct X11Api {
    using KeysymToKeycode = unsigned char (*)(Display*, unsigned long);
    using DefaultRootWindow = unsigned long (*)(Display*);

    KeysymToKeycode keysymToKeycode = nullptr;
    DefaultRootWindow defaultRootWindow = nullptr;
    decltype(&xcb_grab_key_checked) grabKeyChecked = nullptr;
    decltype(&xcb_request_check) requestCheck = nullptr;
    decltype(&xcb_flush) flush = nullptr;

    // Every function must resolve; if a single one is missing, grabOnX11 gives up before making
    // any call.
    bool ok() const { return keysymToKeycode && defaultRootWindow && grabKeyChecked && requestCheck && flush; }

    static const X11Api& get()
    {
        // This is a function-local static, so the libraries are looked up once, on first use, and
        // that result is reused even when the lookups failed.
        static const X11Api api = [] {
            X11Api a;
            QLibrary x11(QStringLiteral("X11"), 6);
            QLibrary xcb(QStringLiteral("xcb"), 1);
            a.keysymToKeycode = reinterpret_cast<KeysymToKeycode>(x11.resolve("XKeysymToKeycode"));
            a.defaultRootWindow = reinterpret_cast<DefaultRootWindow>(x11.resolve("XDefaultRootWindow"));
            a.grabKeyChecked = reinterpret_cast<decltype(&xcb_grab_key_checked)>(xcb.resolve("xcb_grab_key_checked"));
            a.requestCheck = reinterpret_cast<decltype(&xcb_request_check)>(xcb.resolve("xcb_request_check"));
            a.flush = reinterpret_cast<decltype(&xcb_flush)>(xcb.resolve("xcb_flush"));
            return a;
        }();
        return api;
    }
};

bool grabOnX11(int modifiers, int virtualKey)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // With no application yet, or one not on X11, there is no native interface, and the answer is
    // false.
    if (!x11 || !x11->display() || !x11->connection())
        return false;
    const X11Api& api = X11Api::get();
    const std::uint32_t keysym = keysymForVirtualKey(virtualKey);
    if (!api.ok() || keysym == 0)
        return false;
    const xcb_keycode_t keycode = api.keysymToKeycode(x11->display(), keysym);
    // Keycode 0 means no key on the current keyboard map produces this keysym.
    if (keycode == 0)
        return false;
    const auto root = static_cast<xcb_window_t>(api.defaultRootWindow(x11->display()));
    const std::uint16_t mask = x11ModifierMask(modifiers);

    // X matches modifiers exactly: grab the lock combinations too, or Caps or Num Lock would hide the key.
    bool granted = true;
    // Each hotkey takes four grabs: with neither lock, with Caps Lock, with Num Lock and with
    // both. If any one of them is refused, the result is false.
    for (std::uint16_t locks : {std::uint16_t(0), LockMask, Mod2Mask, std::uint16_t(LockMask | Mod2Mask)}) {
        const xcb_void_cookie_t cookie =
            api.grabKeyChecked(x11->connection(), 1, root, static_cast<std::uint16_t>(mask | locks), keycode,
                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // requestCheck waits for the server's answer to that one grab, and the error it returns is
        // heap-allocated, hence free.
        if (xcb_generic_error_t* error = api.requestCheck(x11->connection(), cookie)) {
            granted = false; // BadAccess: another client holds this key
            std::free(error);
        }
    }
    // Sends whatever is still queued on the connection.
    api.flush(x11->connection());
    return granted;
}

} // namespace

std::uint32_t keysymForVirtualKey(int virtualKey)
{
    // F1 is 0x70 and maps to 0xFFBE; F5 (0x74) gives 0xFFBE + 4 = 0xFFC2.
    if (virtualKey >= 0x70 && virtualKey <= 0x87) // F1..F24
        return 0xFFBE + static_cast<std::uint32_t>(virtualKey - 0x70);
    if (virtualKey >= '0' && virtualKey <= '9')
        return static_cast<std::uint32_t>(virtualKey);
    // 'A' (0x41) becomes 'a' (0x61); Shift is carried by the modifier mask.
    if (virtualKey >= 'A' && virtualKey <= 'Z') // keysyms name the unshifted letter
        return static_cast<std::uint32_t>(virtualKey - 'A' + 'a');
    // Keypad 3 (0x63) gives 0xFFB0 + 3 = 0xFFB3.
    if (virtualKey >= 0x60 && virtualKey <= 0x69) // numeric keypad 0..9
        return 0xFFB0 + static_cast<std::uint32_t>(virtualKey - 0x60);
    switch (virtualKey) {
    case 0x08:
        return 0xFF08; // Backspace
    case 0x09:
        return 0xFF09; // Tab
    case 0x0D:
        return 0xFF0D; // Return
    case 0x13:
        return 0xFF13; // Pause
    case 0x1B:
        return 0xFF1B; // Escape
    case 0x20:
        return 0x0020; // space
    case 0x21:
        return 0xFF55; // Page Up
    case 0x22:
        return 0xFF56; // Page Down
    case 0x23:
        return 0xFF57; // End
    case 0x24:
        return 0xFF50; // Home
    case 0x25:
        return 0xFF51; // Left
    case 0x26:
        return 0xFF52; // Up
    case 0x27:
        return 0xFF53; // Right
    case 0x28:
        return 0xFF54; // Down
    case 0x2D:
        return 0xFF63; // Insert
    case 0x2E:
        return 0xFFFF; // Delete
    // Any other key gives 0, which both grabOnX11 and registerHotkey take as a failure.
    default:
        return 0;
    }
}

std::uint16_t x11ModifierMask(int modifiers)
{
    // Only the four MOD_* bits count and the others are dropped. For example, ModControl |
    // ModShift (0x0006) gives ControlMask | ShiftMask (0x0005).
    std::uint16_t mask = 0;
    if (modifiers & ModAlt)
        mask |= Mod1Mask;
    if (modifiers & ModControl)
        mask |= ControlMask;
    if (modifiers & ModShift)
        mask |= ShiftMask;
    if (modifiers & ModWin)
        mask |= Mod4Mask;
    return mask;
}

bool X11HotkeyService::registerHotkey(QWidget* window, QWidget* notify, int modifiers, int virtualKey)
{
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const bool grabbed = onX11 && grabOnX11(modifiers, virtualKey);
    // The record is kept even when the grab failed or the key has no keysym.
    registrations_.push_back({window, notify, modifiers, virtualKey, grabbed});
    if (onX11)
        return grabbed;
    // Off X11 nothing is grabbed, and the answer only says whether the key could be mapped.
    return keysymForVirtualKey(virtualKey) != 0;
}

} // namespace sortivo

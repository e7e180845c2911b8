// Hotkeys: the record every platform keeps, the key and modifier mapping, and the grab on X11.
#include "platform/services/X11HotkeyService.h"

#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace sortivo
{
namespace
{

TEST(HotkeyMapping, VirtualKeysAndModifiers)
{
    struct Key {
        int virtualKey;
        std::uint32_t keysym;
    };
    const Key keys[] = {
        {117, 0xFFC3},  // F6
        {0x70, 0xFFBE}, // F1
        {0x87, 0xFFD5}, // F24
        {'A', 'a'},     {'Z', 'z'}, {'5', '5'}, {0x0D, 0xFF0D}, {0x60, 0xFFB0}, {0xFF, 0}, {-1, 0},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.virtualKey);
        EXPECT_EQ(keysymForVirtualKey(k.virtualKey), k.keysym);
    }
    EXPECT_EQ(x11ModifierMask(0), 0);
    EXPECT_EQ(x11ModifierMask(0x1), 0x08);              // Alt -> Mod1
    EXPECT_EQ(x11ModifierMask(0x2 | 0x4), 0x04 | 0x01); // Control, Shift
    EXPECT_EQ(x11ModifierMask(0x8 | 0x4000), 0x40);     // Win -> Mod4; MOD_NOREPEAT has no X meaning
}

TEST(HotkeyService, RecordsEveryRegistrationAndGrabsOnX11)
{
    QWidget screen;
    QWidget label(&screen);
    X11HotkeyService hotkeys;

    const bool result = hotkeys.registerHotkey(&screen, &label, 0, 117);
    hotkeys.registerHotkey(&screen, &label, 0, 117); // the screen opened a second time

    ASSERT_EQ(hotkeys.registrations().size(), 2u);
    const auto& first = hotkeys.registrations().front();
    EXPECT_EQ(first.window, &screen);
    EXPECT_EQ(first.notify, &label);
    EXPECT_EQ(first.modifiers, 0);
    EXPECT_EQ(first.virtualKey, 117);

    // Under a bare X server nobody else holds F6, and the same client may grab it again; elsewhere the
    // record is all there is.
    EXPECT_TRUE(result);
    const bool onX11 = QGuiApplication::platformName() == "xcb";
    EXPECT_EQ(first.grabbed, onX11);
    EXPECT_EQ(hotkeys.registrations().back().grabbed, onX11);
}

TEST(HotkeyService, UnmappableKeyIsRecordedButRefused)
{
    X11HotkeyService hotkeys;
    EXPECT_FALSE(hotkeys.registerHotkey(nullptr, nullptr, 0, 0xFF));
    ASSERT_EQ(hotkeys.registrations().size(), 1u);
    EXPECT_FALSE(hotkeys.registrations().front().grabbed);
}

} // namespace
} // namespace sortivo

#pragma once
// Qt keys as the Windows virtual key codes the kit's key events carry (Enter 13, Escape 27, F6 117, ...).

#include <QKeyEvent>

namespace sortivo
{

namespace vk
{
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18; // Alt
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int F1 = 112;
constexpr int F6 = 117;
} // namespace vk

// The virtual key code of a Qt key, 0 for keys without one. Letters give their upper-case code, digits
// theirs; a shifted digit or sign of the US layout gives the code of its key.
int virtualKeyCode(int qtKey);

// As above, with the keypad's digits as VK_NUMPAD0..9.
int virtualKeyCode(const QKeyEvent& event);

// Enter and Return: kit controls keep these once reported, so they never press a dialog's default button
// or reach a second trigger.
inline bool isEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace sortivo

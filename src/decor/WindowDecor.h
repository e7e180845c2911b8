#pragma once
// What the management windows share from their design: the skinned frame with icon and title, the exit
// button at the top right, the QR picture with its caption and the footer line.

#include "decor/DesignPictures.h"

#include <QString>

class QWidget;

namespace sortivo
{

struct Program;
class WindowEx;
class SuperbuttonEx;
class PictureEx;

// The frame `窗口EX1` (title band with the program's icon and title, also the window title), kept below
// every other control of the window.
WindowEx* addManagementFrame(QWidget* window, const Program& program, const QString& title);
// A design picture that only shows (logo, QR code): it takes no focus by Tab or click.
PictureEx* addShownPicture(QWidget* window, const char* name, int left, int top, int width, int height,
                           DesignPicture picture);
// `超级按钮EX1` "退出" at 669,39, closing the window.
SuperbuttonEx* addExitButton(QWidget* window);
// `标签EX3`, `图片框EX2` and the footer `标签EX1`.
void addQrAndFooter(QWidget* window, const QString& footer);

} // namespace sortivo

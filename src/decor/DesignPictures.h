#pragma once
// The pictures the windows carry from their design: toolbar buttons, logo, QR code, start picture.

#include <QByteArray>

namespace sortivo
{

enum class DesignPicture {
    Toolbar1,
    Toolbar2,
    Toolbar3,
    Toolbar4,
    Toolbar5,
    Toolbar6,
    Logo,
    QrCode,
    StartButton, // the animated start picture of the draw screens and the item-draw entry
};

DesignPicture toolbarPicture(int number); // 1 to 6
QByteArray designPicture(DesignPicture picture);

} // namespace sortivo

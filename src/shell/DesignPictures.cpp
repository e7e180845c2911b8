/*
 * Maps design pictures to images in the Qt resources. toolbarPicture turns a toolbar number,
 * counting from 1, into an enum value counted from Toolbar1. designPicture loads that picture's
 * file, or gives an empty array when the file cannot be opened.
 */
#include "shell/DesignPictures.h"

#include <QFile>

namespace sortivo
{

DesignPicture toolbarPicture(int number)
{
    return static_cast<DesignPicture>(static_cast<int>(DesignPicture::Toolbar1) + number - 1);
}

QByteArray designPicture(DesignPicture picture)
{
    QString name;
    switch (picture) {
    case DesignPicture::Logo:
        name = "logo.png";
        break;
    case DesignPicture::QrCode:
        name = "qr.png";
        break;
    case DesignPicture::StartButton:
        name = "start.gif";
        break;
    default:
        // Toolbar pictures are named by their offset from Toolbar1 plus one, so Toolbar1 loads
        // toolbar1.png.
        name = QString("toolbar%1.png").arg(static_cast<int>(picture) - static_cast<int>(DesignPicture::Toolbar1) + 1);
        break;
    }
    QFile file(":/windows/images/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace sortivo

/*
 * Maps each DesignPicture to an image in the decor resources and reads its bytes. Toolbar pictures
 * follow Toolbar1 in the enum, so toolbarPicture and designPicture convert between the 1-based
 * number and the enum value by offset.
 */
#include "decor/DesignPictures.h"

#include <QFile>

// Resources of a static library are registered by hand, outside any namespace.
static void registerDecorResources()
{
    Q_INIT_RESOURCE(decor);
}

namespace sortivo
{

DesignPicture toolbarPicture(int number)
{
    // Number 3 gives Toolbar1 + 2, which is Toolbar3.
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
        // Toolbar3 gives 2 - 0 + 1, so the file is "toolbar3.png".
        name = QString("toolbar%1.png").arg(static_cast<int>(picture) - static_cast<int>(DesignPicture::Toolbar1) + 1);
        break;
    }
    // The static initialiser registers the resources once, on the first call, before any file is
    // opened.
    static const bool registered = (registerDecorResources(), true);
    (void)registered;
    QFile file(":/decor/images/" + name);
    // A resource that cannot be opened gives an empty byte array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace sortivo

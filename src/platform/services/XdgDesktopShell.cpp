#include "platform/services/XdgDesktopShell.h"

#include "platform/services/NativePath.h"
#include "platform/services/ShellLink.h"

#include <QSaveFile>
#include <QStandardPaths>

namespace sortivo
{

std::string XdgDesktopShell::desktopFolder() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty())
        return {};
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder.toStdString();
}

bool XdgDesktopShell::createShortcut(const std::string& link, const std::string& target, const std::string& description)
{
    const QString linkPath = nativePath(link);
    if (linkPath.isEmpty())
        return false;
    const QByteArray bytes =
        shellLinkBytes(describeLinkTarget(nativePath(target)), QString::fromStdString(description));
    // All or nothing: a half-written link would stop the next start from trying again.
    QSaveFile file(linkPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace sortivo

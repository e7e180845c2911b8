#include "platform/services/XdgDesktopShell.h"

#include "platform/services/NativePath.h"
#include "platform/services/ShellLink.h"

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
    if (link.empty())
        return false;
    const QByteArray bytes =
        shellLinkBytes(describeLinkTarget(nativePath(target)), QString::fromStdString(description));
    // writeFile is all or nothing: a half-written link would stop the next start from trying again.
    return writeFile(link, bytes);
}

} // namespace sortivo

#pragma once
// The desktop folder from the XDG user directories, and shortcuts written as Windows shell links.

#include "platform/Services.h"

namespace sortivo
{

class XdgDesktopShell : public DesktopShell
{
public:
    // Ends in "/"; empty when no desktop folder is known.
    std::string desktopFolder() const override;
    // Writes link (program form or native) as a .lnk pointing at target; false when the file cannot be written.
    bool createShortcut(const std::string& link, const std::string& target, const std::string& description) override;
};

} // namespace sortivo

#pragma once
// Paths arrive in the program's form (program folder + "\images\x.mp3"); Qt wants them with "/".

#include "platform/Files.h"

#include <QString>

namespace sortivo
{

inline QString nativePath(const std::string& programPath)
{
    return QString::fromStdString(toFileSystemPath(programPath));
}

} // namespace sortivo

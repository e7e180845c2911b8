#pragma once
// A Windows shell link (.lnk) in the published binary format: header, link info naming a local target,
// and a description. No ID list, arguments or working folder.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace sortivo
{

struct ShellLinkTarget {
    QString path;
    bool isFolder = false;
    std::uint32_t size = 0;               // low 32 bits of the file size
    QDateTime created, accessed, written; // invalid: written as zero
};

QByteArray shellLinkBytes(const ShellLinkTarget& target, const QString& description);

// What a shell link can say about a local path: its kind, size and times, or only the path when missing.
ShellLinkTarget describeLinkTarget(const QString& path);

} // namespace sortivo

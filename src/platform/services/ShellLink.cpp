/*
 * Builds a shell link in memory: shellLinkBytes writes the fixed header, then the link info block
 * from linkInfo, then the counted description and an empty terminal block, every number
 * little-endian through the put helpers. describeLinkTarget reads the kind, size and times of a
 * local path from the file system to fill the header. Nothing is written to disk here.
 */
#include "platform/services/ShellLink.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <limits>

namespace sortivo
{

namespace
{

constexpr std::uint32_t HasLinkInfo = 0x00000002;
constexpr std::uint32_t HasName = 0x00000004;
constexpr std::uint32_t IsUnicode = 0x00000080;
constexpr std::uint32_t FileAttributeDirectory = 0x00000010;
constexpr std::uint32_t FileAttributeNormal = 0x00000080;
constexpr std::uint32_t ShowNormal = 1;
constexpr std::uint32_t VolumeIdAndLocalBasePath = 0x00000001;
constexpr std::uint32_t DriveFixed = 3;
constexpr std::uint32_t LinkInfoHeaderSize = 0x24; // with the Unicode offsets
constexpr std::uint32_t VolumeIdHeaderSize = 0x10;

// {00021401-0000-0000-C000-000000000046} as stored: the first three fields little-endian.
constexpr unsigned char LinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Low byte first: 0x1234 goes out as 0x34, then 0x12.
void put16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

void put64(QByteArray& out, std::uint64_t value)
{
    put32(out, static_cast<std::uint32_t>(value));
    put32(out, static_cast<std::uint32_t>(value >> 32));
}

// FILETIME: 100 ns intervals since 1601-01-01 UTC.
std::uint64_t fileTime(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    constexpr std::int64_t epochDifferenceMs = 11644473600000LL;
    // The Unix epoch itself (ms 0) becomes 11644473600000 × 10000 = 116444736000000000. A time at
    // or before 1601 leaves ms at zero or below and is written as 0, like an invalid one.
    const std::int64_t ms = time.toMSecsSinceEpoch() + epochDifferenceMs;
    return ms > 0 ? static_cast<std::uint64_t>(ms) * 10000u : 0;
}

void putUtf16(QByteArray& out, const QString& text)
{
    for (QChar c : text)
        put16(out, c.unicode());
}

// The ANSI copy of the path is for readers without Unicode support; this program's code page is GBK.
QByteArray ansiPath(const QString& path)
{
    QStringEncoder encoder("GB18030");
    QByteArray bytes = encoder.isValid() ? QByteArray(encoder(path)) : path.toLatin1();
    // The local base path ends at its first NUL, so a NUL inside the encoded path would cut it
    // short; it becomes '?' instead.
    bytes.replace('\0', '?');
    return bytes;
}

QByteArray linkInfo(const QString& path)
{
    QByteArray volumeId;
    // The size counts the 16-byte header and the one-byte empty label; the label offset written
    // below points just past the header, at that byte.
    put32(volumeId, VolumeIdHeaderSize + 1);
    put32(volumeId, DriveFixed);
    put32(volumeId, 0); // serial number
    put32(volumeId, VolumeIdHeaderSize);
    volumeId.append('\0'); // empty volume label

    const QByteArray localBasePath = ansiPath(path) + '\0';
    const QByteArray commonPathSuffix(1, '\0');
    QByteArray localBasePathUnicode;
    putUtf16(localBasePathUnicode, path);
    put16(localBasePathUnicode, 0);
    QByteArray commonPathSuffixUnicode;
    put16(commonPathSuffixUnicode, 0);

    // Offsets count from the start of the link info block, and each part comes straight after the
    // one before. For "C:\a", the 17-byte volume ID puts the ANSI path at 53, its 5 bytes put the
    // suffix at 58, the Unicode path starts at 59, its 10 bytes put the Unicode suffix at 69, and
    // size is 71.
    const std::uint32_t volumeIdOffset = LinkInfoHeaderSize;
    const std::uint32_t localBasePathOffset = volumeIdOffset + volumeId.size();
    const std::uint32_t commonPathSuffixOffset = localBasePathOffset + localBasePath.size();
    const std::uint32_t localBasePathUnicodeOffset = commonPathSuffixOffset + commonPathSuffix.size();
    const std::uint32_t commonPathSuffixUnicodeOffset = localBasePathUnicodeOffset + localBasePathUnicode.size();
    const std::uint32_t size = commonPathSuffixUnicodeOffset + commonPathSuffixUnicode.size();

    QByteArray info;
    put32(info, size);
    put32(info, LinkInfoHeaderSize);
    put32(info, VolumeIdAndLocalBasePath);
    put32(info, volumeIdOffset);
    put32(info, localBasePathOffset);
    put32(info, 0); // no network location
    put32(info, commonPathSuffixOffset);
    put32(info, localBasePathUnicodeOffset);
    put32(info, commonPathSuffixUnicodeOffset);
    info += volumeId + localBasePath + commonPathSuffix + localBasePathUnicode + commonPathSuffixUnicode;
    return info;
}

// A counted string holds at most 65535 UTF-16 units; never cut a surrogate pair in half.
QString countedStringText(const QString& text)
{
    constexpr qsizetype maxUnits = std::numeric_limits<std::uint16_t>::max();
    if (text.size() <= maxUnits)
        return text;
    qsizetype units = maxUnits;
    // For a 70000-unit text the cut is at 65535 units, or at 65534 when the last kept unit is a
    // high surrogate, so no half pair is left.
    if (text.at(units - 1).isHighSurrogate())
        --units;
    return text.left(units);
}

} // namespace

ShellLinkTarget describeLinkTarget(const QString& path)
{
    ShellLinkTarget target;
    target.path = path;
    const QFileInfo info(path);
    if (!info.exists())
        return target;
    target.isFolder = info.isDir();
    // The cast keeps the low 32 bits: a 5368709120-byte file is recorded as 1073741824.
    target.size = target.isFolder ? 0 : static_cast<std::uint32_t>(static_cast<std::uint64_t>(info.size()));
    target.created = info.birthTime();
    target.accessed = info.lastRead();
    target.written = info.lastModified();
    return target;
}

QByteArray shellLinkBytes(const ShellLinkTarget& target, const QString& description)
{
    QByteArray out;
    put32(out, 0x4C); // HeaderSize
    out.append(reinterpret_cast<const char*>(LinkClsid), sizeof LinkClsid);
    // No ID-list flag is set, so no ID list follows the header; the link info and then the
    // description come next, in flag order.
    put32(out, HasLinkInfo | HasName | IsUnicode);
    put32(out, target.isFolder ? FileAttributeDirectory : FileAttributeNormal);
    put64(out, fileTime(target.created));
    put64(out, fileTime(target.accessed));
    put64(out, fileTime(target.written));
    put32(out, target.size);
    put32(out, 0); // IconIndex
    put32(out, ShowNormal);
    put16(out, 0); // HotKey
    put16(out, 0); // Reserved1
    put32(out, 0); // Reserved2
    put32(out, 0); // Reserved3

    out += linkInfo(target.path);

    const QString name = countedStringText(description);
    // The count is in UTF-16 units, not bytes, and the text follows with no terminator.
    put16(out, static_cast<std::uint16_t>(name.size()));
    putUtf16(out, name);

    put32(out, 0); // TerminalBlock: no extra data
    return out;
}

} // namespace sortivo

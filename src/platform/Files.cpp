/*
 * File helpers over POSIX descriptors: every path has its backslashes turned into slashes, reads
 * open only a regular file and refuse one larger than maxFileBytes, and writes and copies hand
 * replaceFile a callback that fills the new file's descriptor. The executable's own path comes
 * from the application object, or from the /proc/self/exe link before one exists.
 */
#include "platform/Files.h"

#include "platform/PosixFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <algorithm>

namespace sortivo
{

namespace
{

QString fsPath(const std::string& path)
{
    return QString::fromStdString(toFileSystemPath(path));
}

QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool sameFile(const QString& a, const QString& b)
{
    // A missing file has an empty canonical path, so two missing paths never count as the same
    // file.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

std::string toFileSystemPath(const std::string& path)
{
    std::string result = path;
    // For example "/opt/app" + "\data\cj-vmdate.db" becomes "/opt/app/data/cj-vmdate.db".
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool fileExists(const std::string& path)
{
    // An empty path is false at once, without asking the file system.
    return !path.empty() && QFileInfo::exists(fsPath(path));
}

QByteArray readFile(const std::string& path)
{
    return tryReadFile(path).value_or(QByteArray());
}

std::optional<QByteArray> tryReadFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // Nothing but a regular file of a bounded size is read (a device like /dev/zero never ends).
    qint64 size = 0;
    const FileDescriptor file = openRegularFile(toFileSystemPath(path), size);
    // The size comes from the same open that reads, so a file swapped after the check is still the
    // one measured.
    if (!file.valid() || size > maxFileBytes)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(size) + 1);
    if (!readAll(file.get(), bytes, maxFileBytes))
        return std::nullopt;
    return bytes;
}

bool regularFileExists(const std::string& path)
{
    qint64 size = 0;
    return !path.empty() && openRegularFile(toFileSystemPath(path), size).valid();
}

bool writeFile(const std::string& path, const QByteArray& bytes)
{
    if (path.empty())
        return false;
    return replaceFile(toFileSystemPath(path),
                       [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

bool copyFile(const std::string& from, const std::string& to)
{
    const QString source = fsPath(from);
    const QString target = fsPath(to);
    // Checked before the source is opened, so a target that is the source itself is never replaced
    // while it is read.
    if (from.empty() || to.empty() || sameFile(source, target))
        return false;
    qint64 size = 0;
    const FileDescriptor in = openRegularFile(toFileSystemPath(from), size);
    return in.valid() && replaceFile(toFileSystemPath(to), [&in](int out) { return copyAll(in.get(), out); });
}

std::string getRunDirectory()
{
    std::string folder = QFileInfo(executablePath()).absolutePath().toStdString();
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back(); // the root folder: its files are "" + "\name"
    return folder;
}

std::string getExecutableName()
{
    return QFileInfo(executablePath()).fileName().toStdString();
}

} // namespace sortivo

#include "platform/Files.h"

#include "platform/PosixFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

std::string toFileSystemPath(const std::string& path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool fileExists(const std::string& path)
{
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
    // Opened without blocking, so a FIFO cannot stall the open; then nothing but a regular file of a
    // bounded size is read (a device like /dev/zero never ends).
    const FileDescriptor file(::open(toFileSystemPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxFileBytes)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size) + 1);
    if (!readAll(file.get(), bytes, maxFileBytes))
        return std::nullopt;
    return bytes;
}

bool fileReadable(const std::string& path)
{
    struct stat status = {};
    return !path.empty() && ::stat(toFileSystemPath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_size <= maxFileBytes;
}

bool writeFile(const std::string& path, const QByteArray& bytes)
{
    if (path.empty())
        return false;
    return replaceFile(toFileSystemPath(path), bytes.size(),
                       [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

bool copyFile(const std::string& from, const std::string& to)
{
    const QString source = fsPath(from);
    const QString target = fsPath(to);
    if (from.empty() || to.empty() || sameFile(source, target))
        return false;
    const FileDescriptor in(::open(toFileSystemPath(from).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!in.valid() || ::fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return replaceFile(toFileSystemPath(to), status.st_size, [&in](int out) {
        std::vector<char> buffer(1 << 20);
        for (;;) {
            const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got == 0;
            if (!writeAll(out, buffer.data(), got))
                return false;
        }
    });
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

#include "platform/PosixFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sortivo
{

namespace
{

// A link is followed, so the file it names gets the new contents and the link stays a link.
std::string linkTarget(const std::string& path)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string target(real);
    std::free(real);
    return target;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const std::string& path)
{
    const FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
}

// A new file beside target, readable as a new file of the folder would be (the umask applies).
int createBeside(const std::string& target, std::string& created)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool overwriteInPlace(const std::string& target, qint64 expectedSize, const ContentWriter& write)
{
    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    struct stat status = {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Room for every byte first: once the old bytes are overwritten there is no way back.
    if (expectedSize > status.st_size && ::posix_fallocate(file.get(), 0, expectedSize) != 0) {
        // A reservation that failed half way may have grown the file.
        [[maybe_unused]] const int restored = ::ftruncate(file.get(), status.st_size);
        return false;
    }
    if (!write(file.get()))
        return false;
    const off_t end = ::lseek(file.get(), 0, SEEK_CUR);
    return end >= 0 && ::ftruncate(file.get(), end) == 0 && ::fsync(file.get()) == 0 && file.close();
}

} // namespace

bool FileDescriptor::close()
{
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

FileDescriptor openRegularFile(const std::string& path, qint64& size)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileDescriptor(-1);
    size = status.st_size;
    return file;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 30)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool readAll(int fd, QByteArray& bytes, qint64 limit)
{
    bytes.clear();
    for (;;) {
        const qsizetype start = bytes.size();
        // Into the reserved room first, so a file of the expected size takes one read and no copy.
        const qsizetype room = bytes.capacity() - start;
        const qsizetype chunk = room > 0 ? room : qsizetype(1) << 16;
        bytes.resize(start + chunk);
        const ssize_t got = ::read(fd, bytes.data() + start, static_cast<size_t>(chunk));
        bytes.resize(start + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || bytes.size() > limit)
            return false;
        if (got == 0)
            return true;
    }
}

bool copyAll(int in, int out)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!writeAll(out, buffer.data(), got))
            return false;
    }
}

bool replaceFile(const std::string& path, qint64 expectedSize, const ContentWriter& write)
{
    if (path.empty())
        return false;
    const std::string target = linkTarget(path);
    struct stat old = {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;

    std::string created;
    FileDescriptor file(createBeside(target, created));
    if (!file.valid()) {
        const bool folderClosed = errno == EACCES || errno == EPERM;
        return exists && folderClosed && overwriteInPlace(target, expectedSize, write);
    }
    if (exists) // the old file's permissions are a courtesy, not a condition
        ::fchmod(file.get(), old.st_mode & 07777);
    bool ok = write(file.get()) && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    if (ok && ::rename(created.c_str(), target.c_str()) == 0) {
        syncFolder(target);
        return true;
    }
    ::unlink(created.c_str());
    return false;
}

} // namespace sortivo

#include "platform/PosixFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sortivo
{

namespace
{

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a path names, links followed: a link's own text is read, so a link to a file not yet made names
// that file too. Empty for a loop of links.
std::string linkTarget(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status = {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string text(std::size_t(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length <= 0 || std::size_t(length) >= text.size())
            return {};
        text.resize(std::size_t(length));
        path = text.front() == '/' ? text : folderOf(path) + "/" + text;
    }
    return {};
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const std::string& path)
{
    const FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
}

const char* const newFilePrefix = ".sortivo-";

// The process that made a new file of ours, by its name: prefix, pid, "-", counter, both in digits. 0 for
// any other name.
pid_t makerOf(std::string_view name)
{
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!name.starts_with(newFilePrefix))
        return 0;
    name.remove_prefix(std::string_view(newFilePrefix).size());
    const std::size_t dash = name.find('-');
    pid_t pid = 0;
    if (dash == std::string_view::npos || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1)) ||
        std::from_chars(name.data(), name.data() + dash, pid).ec != std::errc())
        return 0;
    return pid;
}

// New files of ours that a process killed mid-write left beside their target (up to a whole copied picture
// or song each), removed at the next write into that folder. Only regular files, links are not followed,
// only of a process that no longer runs (another one's may still become its target), and only our own
// user's: root must not clear away what another user's run left.
void removeLeftoversOfEndedProcesses(const std::string& folder)
{
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    const int fd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t pid = makerOf(entry->d_name);
        struct stat status = {};
        if (pid == 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH ||
            ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid())
            continue;
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(entries);
}

// A new file in the target's folder under a short name of our own, so any name the folder takes can be
// replaced, and a leftover of a crash is known by its prefix. Readable as a new file of the folder would be
// (the umask applies).
int createBeside(const std::string& target, std::string& created)
{
    static std::atomic<unsigned> counter{0};
    removeLeftoversOfEndedProcesses(folderOf(target));
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = folderOf(target) + "/" + newFilePrefix + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// What the process may write, as open(2) would judge it for the effective user; beyond that a file whose mode
// gives no one a write bit is read-only for root as well, whom permissions do not stop.
bool mayWrite(const std::string& target, const struct stat& status)
{
    return (status.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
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
    bytes.resize(0); // keeps the reserved room, which clear() would free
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

bool replaceFile(const std::string& path, const ContentWriter& write)
{
    if (path.empty())
        return false;
    const std::string target = linkTarget(path);
    if (target.empty())
        return false;
    struct stat old = {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || !mayWrite(target, old)))
        return false;

    std::string created;
    FileDescriptor file(createBeside(target, created));
    if (!file.valid())
        return false; // the old bytes are only ever replaced whole
    if (exists) {     // the old file's owner and permissions are a courtesy, not a condition
        [[maybe_unused]] const int owned = ::fchown(file.get(), old.st_uid, old.st_gid);
        ::fchmod(file.get(), old.st_mode & 07777);
    }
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

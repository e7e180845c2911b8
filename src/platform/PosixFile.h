#pragma once
// The plain POSIX file operations the file layer builds on: a descriptor that closes itself, whole reads
// and writes that check every call, and replacing a file so that a full disk or a failing device never
// leaves it empty or cut short.

#include <QByteArray>
#include <functional>
#include <string>

namespace sortivo
{

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // False when closing reported an error (a write-back that failed).
    bool close();

private:
    int m_fd;
};

// Opens a regular file for reading and gives its size; an invalid descriptor for anything else. The open
// does not block, so a FIFO cannot stall it.
FileDescriptor openRegularFile(const std::string& path, qint64& size);

// write(2) until every byte is written; false at the first error.
bool writeAll(int fd, const char* data, qint64 size);
// read(2) to the end into bytes; false at an error or when there are more than limit bytes. Reserve the
// expected size in bytes beforehand.
bool readAll(int fd, QByteArray& bytes, qint64 limit);

// Copies from in, from where it stands to its end, to out; false at the first error.
bool copyAll(int in, int out);

// Writes the new contents to the descriptor from its start; false when any of it failed.
using ContentWriter = std::function<bool(int fd)>;

// Replaces (or creates) the file at a file-system path with what write puts into it: the contents go to a
// new file beside it, reach the disk, and only then take the old file's name. On any failure the old file
// keeps every byte and the result is false: so also where the folder takes no new file, and for a file
// that the process may not write or that is read-only. Replaces nothing but a regular file; links are
// followed, a link to a file not yet made creates that file, and the link stays a link.
bool replaceFile(const std::string& path, const ContentWriter& write);

} // namespace sortivo

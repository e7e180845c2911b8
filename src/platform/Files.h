#pragma once
// Files below the program folder. Paths arrive as the program folder followed by a relative path that
// begins with "\" ("\data\cj-vmdate.db"); the file system sees every "\" as "/".

#include <QByteArray>
#include <optional>
#include <string>

namespace sortivo
{

std::string toFileSystemPath(const std::string& path);

// True for an existing file or folder.
bool fileExists(const std::string& path);

// Reads take regular files of at most this size; anything else (a device, a FIFO, a folder, a huge
// file) reads as a missing file.
inline constexpr qint64 maxFileBytes = qint64(64) << 20;

// The whole file; empty when it cannot be read.
QByteArray readFile(const std::string& path);
// The whole file, or nothing when it is missing or cannot be read (an empty file gives empty bytes).
std::optional<QByteArray> tryReadFile(const std::string& path);
// True for a regular file that opens for reading, of any size: what is streamed rather than read whole.
bool regularFileExists(const std::string& path);

// Creates or replaces the file with the bytes. The old file keeps every byte unless the new one reached
// the disk whole; false then, and for a read-only file or a folder that takes no new file. A link is
// followed: the file it names is written, made if missing, and the link stays.
bool writeFile(const std::string& path, const QByteArray& bytes);

// Copies a file, replacing the target as writeFile does. Copying a file onto itself fails and leaves it
// as it was.
bool copyFile(const std::string& from, const std::string& to);

// The executable's folder, without a trailing separator.
std::string getRunDirectory();
// The executable's file name without its folder.
std::string getExecutableName();

} // namespace sortivo

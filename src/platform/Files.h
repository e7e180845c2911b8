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

// The whole file; empty when it cannot be read.
QByteArray readFile(const std::string& path);
// The whole file, or nothing when it is missing or cannot be read (an empty file gives empty bytes).
std::optional<QByteArray> tryReadFile(const std::string& path);

// Creates or replaces the file with the bytes. The old file stays whole until the new one is complete.
bool writeFile(const std::string& path, const QByteArray& bytes);

// Copies a file, replacing the target. Copying a file onto itself fails and leaves it as it was.
bool copyFile(const std::string& from, const std::string& to);

// The executable's folder, without a trailing separator.
std::string getRunDirectory();
// The executable's file name without its folder.
std::string getExecutableName();

} // namespace sortivo

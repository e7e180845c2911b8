#pragma once
// One key at a time in a GBK INI file, the Windows way: section and key names match without regard to
// ASCII case, blanks around names and values do not count, lines starting with ";" are comments. A
// write changes only the line of its key (or adds lines); every other byte of the file stays as it was.

#include <string>

namespace sortivo
{

// A read returns at most this many GBK bytes of a value, ending at a character boundary.
inline constexpr int iniValueLimit = 10239;

// The value as UTF-8; a missing file, section, key or value gives the empty text.
std::string readIniValue(const std::string& file, const std::string& section, const std::string& key);

// Replaces the key's value or adds the key at the end of its section, creating the section or the file
// when missing. New lines take the file's line ending (CRLF for a new file). False when the file cannot
// be read or written, or when a name or the value cannot be stored on one line.
bool writeIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);

} // namespace sortivo

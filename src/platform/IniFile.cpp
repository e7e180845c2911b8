/*
 * Reads and writes single keys of a GBK INI file held as raw bytes. The file is split into lines
 * that keep their own endings, locate finds the key's line or the end of its section's first
 * occurrence, and a write edits or inserts lines before joining them back unchanged elsewhere.
 * Names are decoded and folded before comparing, values stay GBK bytes, and a write reads the
 * whole file before writeFile replaces it.
 */
#include "platform/IniFile.h"

#include "platform/Files.h"
#include "platform/Gbk.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace sortivo
{

namespace
{

struct Line {
    QByteArray text; // without its line ending
    QByteArray eol;  // "\r\n", "\n", or empty for a last line without one
};

// Example: "a\r\nb\nc" gives ("a", "\r\n"), ("b", "\n"), ("c", ""). A final newline adds no empty
// line, and empty bytes give no lines.
std::vector<Line> splitLines(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.push_back({bytes.mid(start), {}});
            break;
        }
        // The newline > start check keeps a line that starts with "\n" from reading the byte
        // before its start, which at start 0 would be index -1.
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        lines.push_back({bytes.mid(start, textEnd - start), crlf ? QByteArray("\r\n") : QByteArray("\n")});
        start = newline + 1;
    }
    return lines;
}

QByteArray joinLines(const std::vector<Line>& lines)
{
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.text + line.eol;
    return bytes;
}

// The first ending found wins, even in a file with mixed endings. CRLF applies only when no line
// has an ending.
QByteArray fileLineEnding(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        if (!line.eol.isEmpty())
            return line.eol;
    return "\r\n";
}

std::string foldName(const std::string& name)
{
    // Trim, then fold ASCII letters only: bytes of other UTF-8 characters are all above 0x7F.
    std::string folded = QByteArray::fromStdString(name).trimmed().toStdString();
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// The folded section name of a "[name]" line. Decoded first: a GBK trail byte may equal "]".
std::optional<std::string> sectionOf(const QByteArray& text)
{
    const std::string line = fromGbk(text.trimmed());
    // The last "]" closes the name, so "[a] ; note" names "a".
    const auto close = line.rfind(']');
    if (line.empty() || line.front() != '[' || close == std::string::npos)
        return std::nullopt;
    return foldName(line.substr(1, close - 1));
}

bool isComment(const QByteArray& text)
{
    return text.trimmed().startsWith(';');
}

// "=" is never a GBK trail byte, so the first one in the bytes ends the key.
std::optional<std::string> keyOf(const QByteArray& text)
{
    const qsizetype equals = text.indexOf('=');
    // A line such as ";x=1" holds an "=" but is a comment, not a key.
    if (equals < 0 || isComment(text))
        return std::nullopt;
    return foldName(fromGbk(text.left(equals)));
}

qsizetype valueStart(const QByteArray& text)
{
    // Blanks after the first "=" belong to the prefix a write keeps, so "key = old" becomes "key =
    // new" with its spacing.
    qsizetype start = text.indexOf('=') + 1;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return start;
}

struct Place {
    std::optional<size_t> keyLine;    // the key's line
    std::optional<size_t> sectionEnd; // last line with content in the section's first occurrence
};

// Keys are searched in every occurrence of the section, stopping at the first match, but only the
// first occurrence gets a sectionEnd. Example: "[s]", "a=1", "", "[t]" gives sectionEnd 1, so a
// new key lands before the blank line.
Place locate(const std::vector<Line>& lines, const std::string& section, const std::string& key)
{
    const std::string wantedSection = foldName(section);
    const std::string wantedKey = foldName(key);
    Place place;
    bool inSection = false;
    bool firstOccurrence = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArray& text = lines[i].text;
        if (const auto name = sectionOf(text)) {
            inSection = *name == wantedSection;
            // This is true only when this header sets sectionEnd for the first time. A later "[s]"
            // header resumes the key search but leaves sectionEnd alone.
            firstOccurrence = inSection && !place.sectionEnd;
            if (firstOccurrence)
                place.sectionEnd = i;
            continue;
        }
        if (!inSection)
            continue;
        if (firstOccurrence && !text.trimmed().isEmpty())
            place.sectionEnd = i;
        if (keyOf(text) == wantedKey) {
            place.keyLine = i;
            return place;
        }
    }
    return place;
}

bool fitsOnOneLine(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

bool validNames(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string trimmedKey = foldName(key);
    // A key starting with ";" or "[" would read back as a comment or a section header, and an "="
    // in it would cut the key short.
    return !foldName(section).empty() && !trimmedKey.empty() && fitsOnOneLine(section) && fitsOnOneLine(key) &&
           fitsOnOneLine(value) && section.find(']') == std::string::npos && key.find('=') == std::string::npos &&
           trimmedKey.front() != ';' && trimmedKey.front() != '[';
}

} // namespace

std::string readIniValue(const std::string& file, const std::string& section, const std::string& key)
{
    const std::optional<QByteArray> bytes = tryReadFile(file);
    if (!bytes)
        return {};
    const std::vector<Line> lines = splitLines(*bytes);
    const Place place = locate(lines, section, key);
    if (!place.keyLine)
        return {};
    const QByteArray& text = lines[*place.keyLine].text;
    // Trimming also drops trailing blanks. gbkLeft caps the result at iniValueLimit bytes.
    const QByteArray value = text.mid(valueStart(text)).trimmed();
    return fromGbk(gbkLeft(value, iniValueLimit));
}

bool writeIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value)
{
    if (!validNames(section, key, value))
        return false;
    const std::optional<QByteArray> bytes = tryReadFile(file);
    // A missing file counts as empty and is created by the write.
    if (!bytes && fileExists(file))
        return false; // there but unreadable: never replace what we could not read

    std::vector<Line> lines = splitLines(bytes.value_or(QByteArray()));
    const QByteArray eol = fileLineEnding(lines);
    const QByteArray keyLine = toGbk(key) + "=" + toGbk(value);
    const Place place = locate(lines, section, key);

    if (place.keyLine) {
        Line& line = lines[*place.keyLine];
        // The key keeps its spelling, case and spacing; only the bytes after valueStart change.
        line.text = line.text.left(valueStart(line.text)) + toGbk(value);
    } else if (place.sectionEnd) {
        Line& last = lines[*place.sectionEnd];
        // A section end without a line ending gets one, or the inserted line would join it on the
        // same line.
        if (last.eol.isEmpty())
            last.eol = eol;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*place.sectionEnd) + 1, Line{keyLine, eol});
    } else {
        // The same applies to a last line without an ending before the new section is appended.
        if (!lines.empty() && lines.back().eol.isEmpty())
            lines.back().eol = eol;
        lines.push_back({"[" + toGbk(section) + "]", eol});
        lines.push_back({keyLine, eol});
    }
    return writeFile(file, joinLines(lines));
}

} // namespace sortivo

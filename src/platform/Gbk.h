#pragma once
// GBK at the file boundary. The program keeps text as UTF-8; files such as config.ini, the roster and
// the CSV export hold GBK. We read and write GB18030, a superset that gives GBK's bytes wherever GBK
// has the character and can still encode every other one.

#include <QByteArray>
#include <string>
#include <string_view>

namespace sortivo
{

// True when every byte is below 0x80: such text reads the same in UTF-8 and GBK and needs no conversion.
bool isAscii(std::string_view text);

QByteArray toGbk(const std::string& utf8);

// Undecodable bytes become U+FFFD; ok (when given) tells whether every byte decoded, so a text whose last
// character is cut off is not ok.
std::string fromGbk(const QByteArray& gbk, bool* ok = nullptr);

// The number of GBK bytes of a UTF-8 text.
int gbkLength(const std::string& utf8);

// Bytes of the character that starts at gbk[pos]: 1 (ASCII or a stray byte), 2, or 4 (GB18030's
// four-byte form).
int gbkCharSize(const QByteArray& gbk, qsizetype pos);

// At most n leading bytes of GBK text, ending at a character boundary.
QByteArray gbkLeft(const QByteArray& gbk, qsizetype n);

} // namespace sortivo

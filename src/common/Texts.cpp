#include "common/Texts.h"

#include "platform/Gbk.h"
#include "platform/Services.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace sortivo
{

namespace
{

constexpr char fullWidthSpace[] = "\xE3\x80\x80"; // U+3000
constexpr size_t fullWidthSpaceSize = sizeof(fullWidthSpace) - 1;

bool isWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The GBK bytes of the text with every full-width form (lead byte 0xA3) as its ASCII character and
// the full-width space (0xA1A1) as a blank. Other characters keep their GBK bytes; they end a number.
std::string halfWidthGbk(const std::string& text)
{
    const QByteArray gbk = toGbk(text);
    std::string out;
    out.reserve(static_cast<size_t>(gbk.size()));
    for (qsizetype i = 0; i < gbk.size();) {
        const int size = gbkCharSize(gbk, i);
        const auto lead = static_cast<unsigned char>(gbk[i]);
        const auto trail = size == 2 ? static_cast<unsigned char>(gbk[i + 1]) : 0;
        if (size == 2 && lead == 0xA3 && trail >= 0xA0)
            out += static_cast<char>(trail - 0x80);
        else if (size == 2 && lead == 0xA1 && trail == 0xA1)
            out += ' ';
        else
            out.append(gbk.constData() + i, static_cast<size_t>(size));
        i += size;
    }
    return out;
}

// The leading decimal number of ASCII text as strtod would take it, without hexadecimal, infinity and
// NaN forms; empty when the text does not start with one.
std::string leadingNumber(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && isWhiteSpace(s[i]))
        ++i;
    const size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return s.substr(start, i - start);
}

// The text a number is read from: halfWidthGbk's, or the text itself where that would change nothing a
// number is read from. Plain ASCII stays as it is; a text whose first non-blank character is non-ASCII
// holds a number only when that character is a full-width form (U+FF0B to U+FF19 among them), the
// ideographic space or U+E5E5, which GBK reads as a full-width blank. The round trip through the GBK
// encoder costs far more than the reading itself.
std::string numberSource(const std::string& text)
{
    if (isAscii(text))
        return text;
    size_t i = 0;
    while (isWhiteSpace(text[i]))
        ++i;
    const std::string_view rest = std::string_view(text).substr(i);
    if (static_cast<unsigned char>(text[i]) >= 0x80 && !rest.starts_with("\xEF\xBC") &&
        !rest.starts_with(fullWidthSpace) && !rest.starts_with("\xEE\x97\xA5"))
        return {};
    return halfWidthGbk(text);
}

// strtod follows the process locale, which the application sets from the environment; numbers in the
// program always use ".".
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

bool startsWithFullWidthSpace(const std::string& text, size_t pos)
{
    return text.compare(pos, fullWidthSpaceSize, fullWidthSpace) == 0;
}

} // namespace

std::string dateText(const QDateTime& moment)
{
    const QDate date = moment.date();
    return std::to_string(date.year()) + "-" + std::to_string(date.month()) + "-" + std::to_string(date.day());
}

std::string timeText(const QDateTime& moment)
{
    const QTime time = moment.time();
    return std::to_string(time.hour()) + ":" + std::to_string(time.minute());
}

std::string dateText(const Clock& clock)
{
    return dateText(clock.now());
}

std::string timeText(const Clock& clock)
{
    return timeText(clock.now());
}

std::string dateTimeText(const Clock& clock)
{
    const QDateTime now = clock.now();
    return dateText(now) + " " + timeText(now);
}

std::string toText(double value)
{
    constexpr double wholeLimit = 9.2e18; // below the range of long long
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < wholeLimit)
        return toText(static_cast<long long>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
    return std::string(buffer, result.ptr);
}

std::string toText(long long value)
{
    return std::to_string(value);
}

double toNumber(const std::string& text)
{
    const std::string number = leadingNumber(numberSource(text));
    return number.empty() ? 0.0 : strtod_l(number.c_str(), nullptr, cLocale());
}

float toFloat(const std::string& text)
{
    const std::string number = leadingNumber(numberSource(text));
    return number.empty() ? 0.0f : strtof_l(number.c_str(), nullptr, cLocale());
}

std::int32_t toInteger(const std::string& text)
{
    const std::string s = numberSource(text);
    size_t i = 0;
    while (i < s.size() && isWhiteSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // Unsigned: the accumulation wraps at 32 bits by design.
    std::uint32_t value = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

long long truncateToInteger(double value)
{
    using Limits = std::numeric_limits<long long>;
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return Limits::max();
    if (value <= -limit)
        return Limits::min();
    return static_cast<long long>(value);
}

bool numGreater(double a, double b)
{
    return a - b > numberMargin;
}
bool numLess(double a, double b)
{
    return a - b < -numberMargin;
}
bool numGreaterEqual(double a, double b)
{
    return a - b >= -numberMargin;
}
bool numLessEqual(double a, double b)
{
    return a - b <= numberMargin;
}
bool numEqual(double a, double b)
{
    return std::fabs(a - b) <= numberMargin;
}
bool numNotEqual(double a, double b)
{
    return std::fabs(a - b) > numberMargin;
}

long long addClamped(long long a, long long b)
{
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return sum;
}

bool isWholeNumberText(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

std::string trimSpaces(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    for (;;) {
        if (begin < end && text[begin] == ' ')
            ++begin;
        else if (end - begin >= fullWidthSpaceSize && startsWithFullWidthSpace(text, begin))
            begin += fullWidthSpaceSize;
        else
            break;
    }
    for (;;) {
        if (begin < end && text[end - 1] == ' ')
            --end;
        else if (end - begin >= fullWidthSpaceSize && startsWithFullWidthSpace(text, end - fullWidthSpaceSize))
            end -= fullWidthSpaceSize;
        else
            break;
    }
    return text.substr(begin, end - begin);
}

std::string removeAllSpaces(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        } else if (startsWithFullWidthSpace(text, i)) {
            i += fullWidthSpaceSize;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

std::vector<std::string> splitText(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    // UTF-8 is self-synchronising: a match of a whole-character separator always starts on a character.
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::string::npos;) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

int textLength(const std::string& text)
{
    return gbkLength(text);
}

std::string leftText(const std::string& text, int n)
{
    if (n <= 0)
        return {};
    return fromGbk(gbkLeft(toGbk(text), n));
}

bool nameTooLong(std::string_view text)
{
    if (text.size() <= static_cast<std::size_t>(maxNameCharacters))
        return false;
    // Count characters, not bytes: continuation bytes of UTF-8 are 10xxxxxx.
    int characters = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > maxNameCharacters)
            return true;
    }
    return false;
}

} // namespace sortivo

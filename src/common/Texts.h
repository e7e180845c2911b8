#pragma once
// The texts every window forms the same way: dates and times, numbers and the text conversions, the
// comparison margin, blanks, splitting, and lengths counted in GBK bytes.

#include <QDateTime>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sortivo
{

class Clock;

// "2015-12-29", "9:5": decimal parts without leading zeros, hours 0 to 23.
std::string dateText(const Clock& clock);
std::string timeText(const Clock& clock);
// The same of one moment, for a date and a time that must belong together.
std::string dateText(const QDateTime& moment);
std::string timeText(const QDateTime& moment);
// Date and time of one reading of the clock, joined by one blank: "2015-12-29 9:5".
std::string dateTimeText(const Clock& clock);

// Whole numbers plain ("100", "-3"); other numbers in their shortest form with at most 13 significant
// digits ("0.5", "0.3333333333333").
std::string toText(double value);
std::string toText(long long value);
template <std::integral T> std::string toText(T value)
{
    return toText(static_cast<long long>(value));
}

// The decimal number at the start of the text, after full-width characters are read as their ASCII
// forms: leading white space, an optional sign, digits with an optional point and exponent; reading
// stops at the first other character. No number gives 0 ("2015-12-29 9:5" gives 2015).
double toNumber(const std::string& text);
// The same read in single precision.
float toFloat(const std::string& text);
// The whole number at the start, accumulated as value * 10 + digit in 32 bits ("12.9" gives 12).
std::int32_t toInteger(const std::string& text);

// Toward zero (3.9 gives 3, -3.9 gives -3); out-of-range values saturate, NaN gives 0.
long long truncateToInteger(double value);

// a + b, held at the ends of the range instead of wrapping (signed overflow is undefined).
long long addClamped(long long a, long long b);

// Numbers closer than this are equal in every comparison.
inline constexpr double numberMargin = 1e-7;
bool numGreater(double a, double b);
bool numLess(double a, double b);
bool numGreaterEqual(double a, double b);
bool numLessEqual(double a, double b);
bool numEqual(double a, double b);
bool numNotEqual(double a, double b);

// One or more ASCII digits and nothing else.
bool isWholeNumberText(const std::string& text);

// Half-width blanks and full-width spaces (U+3000) removed at both ends, or everywhere.
std::string trimSpaces(const std::string& text);
std::string removeAllSpaces(const std::string& text);

// Splits at each separator, whole characters only. Empty pieces between separators are kept; the
// piece after the last separator counts only when it is not empty, so "a|b|" gives two pieces and the
// empty text none. An empty separator gives the whole text as its only piece.
std::vector<std::string> splitText(const std::string& text, const std::string& separator);

// Length in GBK bytes (a Chinese character counts 2).
int textLength(const std::string& text);
// The leading characters that fit in n GBK bytes; a double-byte character is never cut in half.
std::string leftText(const std::string& text, int n);

// A participant's name longer than this many characters is refused: no real name reaches it, and the
// draw screens must be able to fit names on the screen.
inline constexpr int maxNameCharacters = 255;
// True when the UTF-8 text holds more than maxNameCharacters characters.
bool nameTooLong(std::string_view text);

} // namespace sortivo

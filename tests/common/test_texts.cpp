// Dates, number texts, the comparison margin, blanks, splitting and GBK byte counts.
#include "common/Texts.h"
#include "support/Fakes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace sortivo
{
namespace
{

// dateText and timeText read the injected FakeClock and drop leading zeros; seconds are not shown,
// so 23:59:59 gives 23:59.
TEST(DateTexts, HaveNoLeadingZeros)
{
    struct Case {
        QDateTime at;
        const char *date, *time;
    };
    const Case cases[] = {
        {{QDate(2016, 1, 1), QTime(0, 0)}, "2016-1-1", "0:0"},
        {{QDate(2015, 12, 29), QTime(9, 5)}, "2015-12-29", "9:5"},
        {{QDate(2024, 10, 10), QTime(23, 59, 59)}, "2024-10-10", "23:59"},
    };
    test::FakeClock clock;
    for (const Case& c : cases) {
        clock.current = c.at;
        EXPECT_EQ(dateText(clock), c.date);
        EXPECT_EQ(timeText(clock), c.time);
        // dateTimeText joins the two with one space.
        EXPECT_EQ(dateTimeText(clock), std::string(c.date) + " " + c.time);
    }
}

// Whole values print without a point and negative zero as 0; fractions keep up to 13 digits after
// the point, so 1/3 gives thirteen 3s.
TEST(NumberTexts, WholeNumbersPlainFractionsWith13Digits)
{
    EXPECT_EQ(toText(0.5), "0.5");
    EXPECT_EQ(toText(100.0), "100");
    EXPECT_EQ(toText(1.0), "1");
    EXPECT_EQ(toText(1.0 / 3), "0.3333333333333");
    EXPECT_EQ(toText(-3.0), "-3");
    EXPECT_EQ(toText(-0.0), "0");
    EXPECT_EQ(toText(16777216.0), "16777216");
    EXPECT_EQ(toText(-2.25), "-2.25");
    // The integer overloads print plainly.
    EXPECT_EQ(toText(42), "42");
    EXPECT_EQ(toText(-7LL), "-7");
}

// toNumber skips half- and full-width blanks, reads the longest leading number and gives 0 when
// none starts the text.
TEST(TextToNumber, ReadsTheLeadingNumberWithFullWidthForms)
{
    struct Case {
        const char* text;
        double value;
    };
    // A date-time text stops at its first '-'; an exponent needs digits, so 1e reads 1; a comma
    // ends the number; hex, inf and nan read 0; and full-width digits may continue ASCII ones.
    const Case cases[] = {
        {"１２３", 123},
        {"2015-12-29 9:5", 2015},
        {"  12.5kg", 12.5},
        {"\t\n7", 7},
        {"　３．５", 3.5}, // full-width space, digits and point
        {"－５", -5},
        {"+7", 7},
        {"-1e3", -1000},
        {"2E+2x", 200},
        {"1e", 1},
        {".5", 0.5},
        {"5.", 5},
        {"12,5", 12},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"中1", 0},
        {"12３x", 123}, // ASCII digits continued by a full-width one
        {" \xEE\x97\xA5"
         "7",
         7}, // U+E5E5, a full-width blank in GBK
        {"1中", 1},
    };
    // The text is streamed into any failure message to name the case.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(toNumber(c.text), c.value) << c.text;
}

TEST(TextToNumber, WholeAndSinglePrecisionReads)
{
    // toInteger truncates the read value toward zero.
    EXPECT_EQ(toInteger("12.9"), 12);
    EXPECT_EQ(toInteger("１２"), 12);
    EXPECT_EQ(toInteger(" -42x"), -42);
    EXPECT_EQ(toInteger("abc"), 0);
    EXPECT_EQ(toInteger("2147483647"), 2147483647);
    // The accumulation wraps at 32 bits.
    EXPECT_EQ(toInteger("2147483648"), std::numeric_limits<std::int32_t>::min());
    // 4294967297 is 2^32+1, so after wrapping only 1 remains.
    EXPECT_EQ(toInteger("4294967297"), 1);

    // toFloat rounds to single precision: 16777217 is 2^24+1, which a float cannot hold, so it
    // becomes 2^24.
    EXPECT_EQ(toFloat("16777217"), 16777216.0f);
    EXPECT_EQ(toFloat("0.1"), 0.1f);
    EXPECT_EQ(toFloat("x"), 0.0f);
}

TEST(TextToNumber, TruncatesTowardZero)
{
    // truncateToInteger cuts toward zero, holds out-of-range values at the long long limits and
    // maps NaN to 0.
    EXPECT_EQ(truncateToInteger(3.9), 3);
    EXPECT_EQ(truncateToInteger(-3.9), -3);
    EXPECT_EQ(truncateToInteger(toNumber("12.9")), 12);
    EXPECT_EQ(truncateToInteger(toNumber("1e400")), std::numeric_limits<long long>::max());
    EXPECT_EQ(truncateToInteger(-1e300), std::numeric_limits<long long>::min());
    EXPECT_EQ(truncateToInteger(std::nan("")), 0);
}

TEST(NumberComparisons, TreatDifferencesWithin1eMinus7AsEqual)
{
    // Values under 1e-7 apart count as equal: 0.1 and 0.1000000001 differ by 1e-10, so they are
    // equal, neither greater nor less.
    EXPECT_TRUE(numEqual(0.1, 0.1000000001));
    EXPECT_FALSE(numNotEqual(0.1, 0.1000000001));
    EXPECT_FALSE(numGreater(0.1000000001, 0.1));
    EXPECT_FALSE(numLess(0.1, 0.1000000001));
    EXPECT_TRUE(numGreaterEqual(0.1, 0.1000000001));
    EXPECT_TRUE(numLessEqual(0.1000000001, 0.1));

    EXPECT_FALSE(numGreater(0.1, 0.09999999)); // 1e-8 apart
    EXPECT_TRUE(numGreater(0.1, 0.0999998));   // 2e-7 apart
    EXPECT_TRUE(numLess(0.0999998, 0.1));
    // Once 2e-7 apart, the non-strict forms follow the plain order.
    EXPECT_FALSE(numGreaterEqual(0.0999998, 0.1));
    EXPECT_FALSE(numLessEqual(0.1, 0.0999998));
    EXPECT_TRUE(numNotEqual(0.1, 0.0999998));
}

TEST(Blanks, HalfAndFullWidthSpaces)
{
    // trimSpaces strips ASCII and full-width spaces at both ends and keeps inner ones; tabs are
    // not trimmed.
    EXPECT_EQ(trimSpaces(" 　a b　c 　 "), "a b　c");
    EXPECT_EQ(trimSpaces("\tx\t"), "\tx\t");
    EXPECT_EQ(trimSpaces("　 "), "");
    // removeAllSpaces deletes both kinds everywhere.
    EXPECT_EQ(removeAllSpaces(" 张　三 a b "), "张三ab");
}

TEST(SplitText, KeepsInnerEmptyPiecesButNoTrailingOne)
{
    using Pieces = std::vector<std::string>;
    struct Case {
        const char *text, *separator;
        Pieces pieces;
    };
    // Empty pieces between separators are kept, and a leading separator gives an empty first
    // piece. One trailing separator adds nothing, an empty text gives no pieces and an empty
    // separator leaves the text whole. \r\n splits only on the full pair.
    const Case cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}},
        {"a|b|", "|", {"a", "b"}},
        {"a||b", "|", {"a", "", "b"}},
        {"|a", "|", {"", "a"}},
        {"", "|", {}},
        {"abc", "", {"abc"}},
        {"张三\r\n\r\n李四\r\n", "\r\n", {"张三", "", "李四"}},
        {"a\nb", "\r\n", {"a\nb"}},
        {"D:\\图片\\乚.png", "\\", {"D:", "图片", "乚.png"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitText(c.text, c.separator), c.pieces) << c.text;
}

TEST(GbkLengths, CountTwoBytesPerChineseCharacter)
{
    // textLength counts GBK bytes: two each for 中 and 文 and one each for a, b and 1, giving 7.
    const std::string text = "中文ab1";
    EXPECT_EQ(textLength(text), 7);
    EXPECT_EQ(textLength(""), 0);
    // leftText never splits a character: 1 byte cannot hold 中, 3 bytes stop after it, and zero or
    // negative counts give empty text.
    EXPECT_EQ(leftText(text, 1), "");
    EXPECT_EQ(leftText(text, 2), "中");
    EXPECT_EQ(leftText(text, 3), "中");
    EXPECT_EQ(leftText(text, 5), "中文a");
    EXPECT_EQ(leftText(text, 100), text);
    EXPECT_EQ(leftText(text, 0), "");
    EXPECT_EQ(leftText(text, -1), "");
    EXPECT_EQ(leftText("a中", 2), "a");
}

TEST(NameBound, CountsCharactersNotBytes)
{
    const std::string chinese255 = [] {
        std::string s;
        for (int i = 0; i < 255; ++i)
            s += "名";
        return s;
    }();
    // nameTooLong allows up to 255 characters whatever their byte size.
    EXPECT_FALSE(nameTooLong(std::string(255, 'a')));
    EXPECT_TRUE(nameTooLong(std::string(256, 'a')));
    EXPECT_FALSE(nameTooLong(chinese255)); // 765 bytes, 255 characters
    EXPECT_TRUE(nameTooLong(chinese255 + "a"));
}

} // namespace
} // namespace sortivo

// The GBK boundary: bytes of Chinese text, characters GBK lacks, undecodable input.
#include "platform/Gbk.h"

#include <gtest/gtest.h>

namespace sortivo
{
namespace
{

TEST(Gbk, ConvertsBothWaysWithGbkBytes)
{
    EXPECT_EQ(toGbk("中文a"), QByteArray("\xD6\xD0\xCE\xC4"
                                         "a"));
    EXPECT_EQ(fromGbk(QByteArray("\xD6\xD0\xCE\xC4"
                                 "a")),
              "中文a");
    // Outside GBK: GB18030's four-byte form keeps the character.
    EXPECT_EQ(toGbk("😀").size(), 4);
    EXPECT_EQ(fromGbk(toGbk("€😀")), "€😀");
}

TEST(Gbk, ReportsUndecodableBytes)
{
    bool ok = true;
    EXPECT_EQ(fromGbk(QByteArray("a\x81\xFF"
                                 "b"),
                      &ok),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_FALSE(ok);
    fromGbk(QByteArray("\xD6\xD0"), &ok);
    EXPECT_TRUE(ok);
    // A last character cut off is undecodable too, and the next text decodes afresh.
    for (const char* cut : {"a\xD6", "a\x81\x30"}) {
        fromGbk(QByteArray(cut), &ok);
        EXPECT_FALSE(ok) << cut;
        EXPECT_EQ(fromGbk(QByteArray("\xD6\xD0"), &ok), "中");
        EXPECT_TRUE(ok);
    }
}

TEST(Gbk, LeftEndsOnCharacterBoundaries)
{
    const QByteArray text = toGbk("a中😀b"); // 1 + 2 + 4 + 1 bytes
    EXPECT_EQ(gbkLeft(text, 2), "a");
    EXPECT_EQ(gbkLeft(text, 3), toGbk("a中"));
    EXPECT_EQ(gbkLeft(text, 6), toGbk("a中"));
    EXPECT_EQ(gbkLeft(text, 7), toGbk("a中😀"));
    EXPECT_EQ(gbkLeft(text, 100), text);
}

} // namespace
} // namespace sortivo

// The INI layer on GBK files: Windows-style matching and a write that touches only its own line.
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "support/FullDisk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace sortivo
{
namespace
{

class IniFileTest : public ::testing::Test
{
protected:
    // Paths as the program forms them: folder + "\name".
    std::string path(const std::string& name = "config.ini") const { return dir.path().toStdString() + "\\" + name; }
    // Writes the exact bytes given, so each test fixes the GBK encoding and the line endings of
    // the file itself.
    void put(const QByteArray& bytes) const { ASSERT_TRUE(writeFile(path(), bytes)); }
    QByteArray contents() const { return readFile(path()); }
    // Takes and returns UTF-8, while the file holds GBK: the expectations compare against UTF-8
    // literals.
    std::string read(const std::string& section, const std::string& key) const
    {
        return readIniValue(path(), section, key);
    }
    bool write(const std::string& section, const std::string& key, const std::string& value) const
    {
        return writeIniValue(path(), section, key, value);
    }

    QTemporaryDir dir;
};

// Spells an expected file in the GBK bytes it holds on disk.
QByteArray gbk(const std::string& utf8)
{
    return toGbk(utf8);
}

// Only [IPC] is searched, so name=wrong in [other] and the line commented out with ";" are never
// found; names match whatever their case.
TEST_F(IniFileTest, ReadsGbkValuesWithWindowsMatching)
{
    put("[other]\r\nname=wrong\r\n; name=commented\r\n[IPC]\r\n  Name = " + gbk("星河科技 年会") +
        " \r\nempty=\r\nbare\r\nkjzdsd=50\r\n[" + gbk("乚x") + "]\r\nk=" + gbk("中") + "\r\n");

    // Spaces around the key and around the value are dropped, but the space inside the value
    // stays.
    EXPECT_EQ(read("ipc", "name"), "星河科技 年会");
    EXPECT_EQ(read("Ipc", "NAME"), "星河科技 年会");
    // Spaces around the requested names are ignored as well.
    EXPECT_EQ(read(" ipc ", " kjzdsd "), "50");
    EXPECT_EQ(read("ipc", "empty"), "");
    // A line without "=" reads as empty, just like a missing key, a missing section or a missing
    // file.
    EXPECT_EQ(read("ipc", "bare"), "");
    EXPECT_EQ(read("ipc", "missing"), "");
    EXPECT_EQ(read("nosection", "name"), "");
    // The second byte of 乚 is "]": the section name is read as characters, not bytes.
    EXPECT_EQ(read("乚x", "k"), "中");
    EXPECT_EQ(readIniValue(path("absent.ini"), "ipc", "name"), "");
}

// If case folding worked on bytes, the trail bytes "A" and "a" would make the two keys one, and
// the second write would replace the first.
TEST_F(IniFileTest, CaseFoldingNeverTouchesGbkTrailBytes)
{
    // 丄 is 81 41 and 乤 is 81 61: their trail bytes are "A" and "a".
    ASSERT_TRUE(write("ipc", "丄", "one"));
    ASSERT_TRUE(write("ipc", "乤", "two"));
    EXPECT_EQ(read("ipc", "丄"), "one");
    EXPECT_EQ(read("ipc", "乤"), "two");
}

struct LineEndingCase {
    const char* name;
    QByteArray eol;
};

class IniLineEndingTest : public IniFileTest, public ::testing::WithParamInterface<LineEndingCase>
{
};

// Each case is a head and a tail around one line, and every byte outside the value written must
// stay.
TEST_P(IniLineEndingTest, WritesChangeOnlyTheirOwnLine)
{
    const QByteArray n = GetParam().eol;
    const QByteArray head = "; kept " + gbk("注释") + n + "[ipc]" + n + "bg=\\images\\bg.jpg" + n;
    // The tail carries trailing spaces, a blank line, and a last line with no line ending.
    const QByteArray tail = n + "cjdd = 0   " + n + n + "[other]" + n + "x=" + gbk("旧") + n + "last=1";
    put(head + "Name = " + gbk("旧标题") + tail);

    ASSERT_TRUE(write("ipc", "name", "新标题"));
    // The key keeps its spelling "Name = " from the file: only the value changes.
    EXPECT_EQ(contents(), head + "Name = " + gbk("新标题") + tail);

    ASSERT_TRUE(write("ipc", "name", ""));
    // An empty value keeps the line and empties it, and the key then reads as empty.
    EXPECT_EQ(contents(), head + "Name = " + tail);
    EXPECT_EQ(read("ipc", "name"), "");

    // A new key goes after the last line of its section, before the blank line.
    ASSERT_TRUE(write("ipc", "wpname", "物品"));
    // The new key is written as key=value with no spaces and with the file's own line ending.
    EXPECT_EQ(contents(), head + "Name = " + n + "cjdd = 0   " + n + "wpname=" + gbk("物品") + n + n + "[other]" + n +
                              "x=" + gbk("旧") + n + "last=1");

    // The last line had no line ending: it gets one before the new ones.
    ASSERT_TRUE(write("other", "y", "2"));
    EXPECT_TRUE(contents().endsWith("last=1" + n + "y=2" + n));
    ASSERT_TRUE(write("added", "k", "v"));
    // A missing section is added at the end of the file as a header line followed by the key.
    EXPECT_TRUE(contents().endsWith("y=2" + n + "[added]" + n + "k=v" + n));
    EXPECT_TRUE(contents().startsWith(head));
    EXPECT_EQ(read("ipc", "wpname"), "物品");
    EXPECT_EQ(read("added", "k"), "v");
}

// The lambda names each instance from its case, as CrLf or Lf.
INSTANTIATE_TEST_SUITE_P(Endings, IniLineEndingTest,
                         ::testing::Values(LineEndingCase{"CrLf", "\r\n"}, LineEndingCase{"Lf", "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, WriteCreatesAMissingFileWithCrLf)
{
    ASSERT_TRUE(write("ipc", "cjts", "好礼等您来拿！"));
    EXPECT_EQ(contents(), "[ipc]\r\ncjts=" + gbk("好礼等您来拿！") + "\r\n");
    EXPECT_EQ(read("ipc", "cjts"), "好礼等您来拿！");

    // A missing folder is not created, so the write fails.
    EXPECT_FALSE(writeIniValue(path("no-such-folder\\config.ini"), "ipc", "k", "v"));
}

TEST_F(IniFileTest, AWriteOnAFullDiskFailsAndLeavesTheFileAsItWas)
{
    const QByteArray before = "[ipc]\r\nbg=\\images\\bg.jpg\r\n" + QByteArray(500, ';') + "\r\n";
    put(before);
    {
        const test::FullDisk full;
        EXPECT_FALSE(write("ipc", "name", "title"));
    }
    EXPECT_EQ(contents(), before);
}

// A value with a line break would add the line kjzdsd=0 to the section, and "=" in a key or "]" in
// a section name would be read back differently. Each write is refused and the file stays byte for
// byte.
TEST_F(IniFileTest, RefusesWhatWouldBreakTheFileLayout)
{
    const QByteArray original = "[ipc]\r\nname=a\r\n";
    put(original);
    EXPECT_FALSE(write("ipc", "name", "a\r\nkjzdsd=0"));
    EXPECT_FALSE(write("ipc", "na=me", "x"));
    EXPECT_FALSE(write("ipc", "", "x"));
    EXPECT_FALSE(write("ip]c", "name", "x"));
    EXPECT_EQ(contents(), original);
}

TEST_F(IniFileTest, ReadReturnsAtMost10239BytesOfWholeCharacters)
{
    const std::string ascii(10300, 'a');
    // 10,238 ASCII bytes, then a two-byte character that would end at byte 10,240.
    const std::string straddling = std::string(10238, 'b') + "中文";
    put("[ipc]\r\nlong=" + gbk(ascii) + "\r\nwide=" + gbk(straddling) + "\r\n");

    // 10300 bytes are cut to the bound of 10239.
    EXPECT_EQ(read("ipc", "long"), std::string(10239, 'a'));
    // Byte 10239 is only the first half of 中, so the whole character goes, leaving 10238 bytes.
    EXPECT_EQ(read("ipc", "wide"), std::string(10238, 'b'));
}

} // namespace
} // namespace sortivo

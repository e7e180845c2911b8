// Desktop folder and shell link files: the bytes of the format, and what a standard .lnk reader sees.
#include "platform/services/ShellLink.h"
#include "platform/services/XdgDesktopShell.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sortivo
{
namespace
{

// Mixes ASCII and CJK characters, so its UTF-16 unit count differs from its UTF-8 byte count. The
// name-string checks therefore catch a length counted in the wrong unit.
const std::string Description = "Velmora电脑";

// Little-endian: the loop starts from the highest-addressed byte, so the bytes 4C 00 00 00 give
// 0x4C. bytes.at asserts if the range runs past the end.
std::uint32_t read32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// Little-endian 16-bit value: the byte at `at` is low and the next byte is high.
std::uint16_t read16(const QByteArray& bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      (static_cast<unsigned char>(bytes.at(at + 1)) << 8));
}

// Appends each 16-bit unit as its own QChar, so surrogate pairs come through as their two halves
// and still compare equal to the source QString.
QString readUtf16(const QByteArray& bytes, qsizetype at, qsizetype units)
{
    QString text;
    for (qsizetype i = 0; i < units; ++i)
        text.append(QChar(read16(bytes, at + 2 * i)));
    return text;
}

// Each test gets a fresh temporary folder holding a 1234-byte file named sortivo as the link
// target.
class ShortcutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile exe(dir.filePath("sortivo"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        // The 1234 bytes here are what the header's FileSize field must report.
        exe.write(QByteArray(1234, 'x'));
    }

    // The program hands over paths in its own form: folder + "\" + name.
    std::string programForm(const char* name) const { return dir.path().toStdString() + "\\" + name; }
    QString target() const { return dir.filePath("sortivo"); }
    QString link() const { return dir.filePath("抽奖Sortivo.lnk"); }

    // Paths go in with backslashes but the file is read back through the slash path. A link that
    // was not written there gives an empty array, and the size checks then fail. EXPECT is used
    // because gtest's ASSERT needs a void function.
    QByteArray writeLink()
    {
        XdgDesktopShell shell;
        EXPECT_TRUE(shell.createShortcut(programForm("抽奖Sortivo.lnk"), programForm("sortivo"), Description));
        QFile file(link());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir;
};

TEST_F(ShortcutTest, HeaderLinkInfoAndNameFollowTheFormat)
{
    const QByteArray bytes = writeLink();
    // Guarantees the header and the 0x24-byte LinkInfo header are present before any fixed-offset
    // read.
    ASSERT_GT(bytes.size(), 0x4C + 0x24);

    EXPECT_EQ(read32(bytes, 0x00), 0x4Cu); // HeaderSize
    const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    EXPECT_EQ(bytes.mid(0x04, 16), QByteArray(reinterpret_cast<const char*>(clsid), 16));
    EXPECT_EQ(read32(bytes, 0x14), 0x02u | 0x04u | 0x80u); // HasLinkInfo | HasName | IsUnicode
    EXPECT_EQ(read32(bytes, 0x34), 1234u);                 // FileSize of the target
    EXPECT_EQ(read32(bytes, 0x3C), 1u);                    // ShowCommand: SW_SHOWNORMAL
    EXPECT_NE(read32(bytes, 0x2C), 0u);                    // write time taken from the target

    // LinkInfo right after the header (no ID list).
    const qsizetype info = 0x4C;
    // LinkInfo is self-sized, so the name string begins exactly infoSize bytes after its start.
    const std::uint32_t infoSize = read32(bytes, info);
    EXPECT_EQ(read32(bytes, info + 4), 0x24u); // header with the Unicode offsets
    EXPECT_EQ(read32(bytes, info + 8), 1u);    // VolumeIDAndLocalBasePath
    // The VolumeID offset is relative to the LinkInfo start, and its drive type is the second
    // 32-bit field.
    const std::uint32_t volumeId = read32(bytes, info + 12);
    EXPECT_EQ(read32(bytes, info + volumeId + 4), 3u); // DRIVE_FIXED
    const std::uint32_t ansiPath = read32(bytes, info + 16);
    // QByteArray(const char*) stops at the first NUL, so this also checks that the ANSI path is
    // NUL-terminated right after the path.
    EXPECT_EQ(QByteArray(bytes.constData() + info + ansiPath), target().toUtf8()); // ASCII path: same bytes
    const std::uint32_t unicodePath = read32(bytes, info + 28);
    EXPECT_EQ(readUtf16(bytes, info + unicodePath, target().size()), target());
    EXPECT_EQ(read16(bytes, info + unicodePath + 2 * target().size()), 0u);

    // NAME_STRING: a count of UTF-16 units, then the units, no terminator; then the terminal block.
    const qsizetype name = info + infoSize;
    const QString description = QString::fromStdString(Description);
    // ASSERT because the following reads use this count to find the units and the file end.
    ASSERT_EQ(read16(bytes, name), description.size());
    EXPECT_EQ(readUtf16(bytes, name + 2, description.size()), description);
    // Nothing may follow the name but the 4-byte terminal block: the file ends exactly after
    // count, units and terminator.
    EXPECT_EQ(bytes.size(), name + 2 + 2 * description.size() + 4);
    EXPECT_EQ(read32(bytes, bytes.size() - 4), 0u);
}

TEST_F(ShortcutTest, LnkinfoReadsTargetAndDescription)
{
    // The cross-check runs only where the lnkinfo tool is on PATH, and is skipped otherwise.
    const QString lnkinfo = QStandardPaths::findExecutable("lnkinfo");
    if (lnkinfo.isEmpty())
        GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    writeLink();

    QProcess process;
    process.start(lnkinfo, {link()});
    ASSERT_TRUE(process.waitForFinished(10000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // The tabs and colon match lnkinfo's printed layout, so the path and description must appear
    // on their labelled lines.
    EXPECT_TRUE(out.contains(QStringLiteral("Local path\t\t\t: ") + target())) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Description\t\t\t: ") + QString::fromStdString(Description)))
        << out.toStdString();
}

// A link in a folder that does not exist must fail without creating anything. An empty link path
// must fail too.
TEST_F(ShortcutTest, UnwritableLinkFailsAndLeavesNothing)
{
    XdgDesktopShell shell;
    EXPECT_FALSE(shell.createShortcut(programForm("missing\\x.lnk"), programForm("sortivo"), Description));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/x.lnk")));
    EXPECT_FALSE(shell.createShortcut("", programForm("sortivo"), Description));
}

TEST_F(ShortcutTest, MissingTargetStillGivesALinkToItsPath)
{
    // The link names the path whether or not the file is there yet; size and times stay zero.
    const QByteArray bytes = shellLinkBytes(describeLinkTarget(dir.filePath("nothing.exe")), "x");
    EXPECT_EQ(read32(bytes, 0x34), 0u);
    EXPECT_EQ(read32(bytes, 0x2C), 0u);
    EXPECT_EQ(read32(bytes, 0x18), 0x80u); // FILE_ATTRIBUTE_NORMAL
}

TEST(DesktopFolder, FollowsTheXdgUserDirectoryWithATrailingSlash)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString desktop = config.filePath("桌面");
    QFile dirs(config.filePath("user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
    dirs.close();

    // The previous value is restored before the checks, so a failure cannot leak the temporary
    // config home into later tests. A null result means the variable was unset and is unset again.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const std::string folder = XdgDesktopShell().desktopFolder();
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);

    // The folder comes from XDG_DESKTOP_DIR in user-dirs.dirs, with a "/" appended.
    EXPECT_EQ(folder, (desktop + "/").toStdString());
}

} // namespace
} // namespace sortivo

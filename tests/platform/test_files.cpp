// Files below the program folder: "\" paths, whole-file reads and writes, copies.
#include "platform/Files.h"
#include "platform/PosixFile.h"

#include "support/FullDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sortivo
{
namespace
{

class FilesTest : public ::testing::Test
{
protected:
    std::string folder() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};

TEST_F(FilesTest, BackslashPathsNameFilesBelowTheFolder)
{
    EXPECT_EQ(toFileSystemPath("D:\\draw\\images\\a.png"), "D:/draw/images/a.png");

    const QByteArray bytes("a\0b\xff", 4);
    ASSERT_TRUE(writeFile(folder() + "\\f.bin", bytes));
    EXPECT_TRUE(fileExists(folder() + "\\f.bin"));
    EXPECT_EQ(readFile(folder() + "\\f.bin"), bytes);
    // Without the leading "\" the value is joined to the folder's name and names nothing.
    EXPECT_FALSE(fileExists(folder() + "f.bin"));
    EXPECT_TRUE(readFile(folder() + "f.bin").isEmpty());
    EXPECT_FALSE(tryReadFile(folder() + "\\missing").has_value());

    ASSERT_TRUE(writeFile(folder() + "\\f.bin", "x"));
    EXPECT_EQ(readFile(folder() + "\\f.bin"), "x");
    EXPECT_FALSE(writeFile(folder() + "\\missing\\f.bin", "x"));
}

TEST_F(FilesTest, CopyReplacesTheTargetAndNeverDestroysItsSource)
{
    const std::string source = folder() + "\\a.png";
    const std::string target = folder() + "\\b.png";
    ASSERT_TRUE(writeFile(source, "new"));
    ASSERT_TRUE(writeFile(target, "old and longer"));

    EXPECT_TRUE(copyFile(source, target));
    EXPECT_EQ(readFile(target), "new");

    EXPECT_FALSE(copyFile(source, source));
    EXPECT_FALSE(copyFile(source, folder() + "\\.\\a.png"));
    EXPECT_EQ(readFile(source), "new");

    EXPECT_FALSE(copyFile(folder() + "\\missing.png", target));
    EXPECT_EQ(readFile(target), "new");
}

// Small contents wait in a write buffer and meet the full disk only at the flush; large ones at once.
TEST_F(FilesTest, AWriteOrCopyThatMeetsAFullDiskLeavesTheOldFileWhole)
{
    const std::string target = folder() + "\\b.png";
    const std::string source = folder() + "\\a.png";
    for (const int size : {1000, 300000}) {
        SCOPED_TRACE(size);
        const QByteArray contents(size, 'n');
        ASSERT_TRUE(writeFile(source, contents));
        ASSERT_TRUE(writeFile(target, "old picture"));
        {
            const test::FullDisk full;
            EXPECT_FALSE(writeFile(target, contents));
            EXPECT_FALSE(copyFile(source, target));
        }
        EXPECT_EQ(readFile(target), "old picture");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nothing left behind";
    }
    // With room again both work, and the file keeps its permissions.
    QFile::setPermissions(QString::fromStdString(toFileSystemPath(target)), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(copyFile(source, target));
    EXPECT_EQ(readFile(target).size(), 300000);
    EXPECT_EQ(QFile::permissions(QString::fromStdString(toFileSystemPath(target))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// A device never ends and a FIFO blocks its reader: both, a folder and a huge file read as missing. Only the
// huge one is a regular file, which is enough for what is streamed.
TEST_F(FilesTest, OnlyRegularFilesWithinTheBoundAreRead)
{
    const std::string fifo = folder() + "\\pipe.png";
    ASSERT_EQ(mkfifo(toFileSystemPath(fifo).c_str(), 0600), 0);
    const std::string huge = folder() + "\\huge.png";
    ASSERT_TRUE(writeFile(huge, ""));
    ASSERT_EQ(truncate(toFileSystemPath(huge).c_str(), maxFileBytes + 1), 0);

    for (const std::string& path : {fifo, std::string("/dev/zero"), huge, folder()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(tryReadFile(path).has_value());
        EXPECT_TRUE(readFile(path).isEmpty());
        EXPECT_EQ(regularFileExists(path), path == huge);
    }
    ASSERT_TRUE(writeFile(folder() + "\\a.png", "picture"));
    EXPECT_TRUE(regularFileExists(folder() + "\\a.png"));
    EXPECT_FALSE(regularFileExists(folder() + "\\missing.png"));
    EXPECT_FALSE(copyFile(fifo, folder() + "\\a.png"));
    EXPECT_EQ(readFile(folder() + "\\a.png"), "picture");
}

TEST_F(FilesTest, AWholeReadFillsTheRoomReservedForIt)
{
    const std::string file = folder() + "/a.bin";
    ASSERT_TRUE(writeFile(file, QByteArray(300000, 'r')));
    qint64 size = 0;
    const FileDescriptor in = openRegularFile(file, size);
    ASSERT_TRUE(in.valid());
    QByteArray bytes;
    bytes.reserve(qsizetype(size) + 1);
    const char* room = bytes.constData();
    ASSERT_TRUE(readAll(in.get(), bytes, maxFileBytes));
    EXPECT_EQ(bytes, QByteArray(300000, 'r'));
    EXPECT_EQ(bytes.constData(), room) << "read where the room was reserved, never moved";
    EXPECT_EQ(bytes.capacity(), size + 1);
}

TEST(RunDirectory, IsTheExecutablesFolderWithoutTrailingSeparator)
{
    const std::string folder = getRunDirectory();
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath().toStdString());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(getExecutableName(), "test_platform");
}

} // namespace
} // namespace sortivo

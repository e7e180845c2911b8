// Files below the program folder: "\" paths, whole-file reads and writes, copies.
#include "platform/Files.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(RunDirectory, IsTheExecutablesFolderWithoutTrailingSeparator)
{
    const std::string folder = getRunDirectory();
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath().toStdString());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(getExecutableName(), "test_platform");
}

} // namespace
} // namespace sortivo

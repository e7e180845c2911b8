// Replacing a file: only whole, only where the process may write it, under any name the folder takes, and
// through links without losing them.
#include "platform/Files.h"
#include "platform/PosixFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sortivo
{
namespace
{

// Runs check as a user whom permissions stop: the tests' own user, or a child process of user nobody when
// they run as root.
bool asPlainUser(const std::function<bool()>& check)
{
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0)
        _exit(setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FileReplaceTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static mode_t modeOf(const std::string& file)
    {
        struct stat status = {};
        return ::lstat(file.c_str(), &status) == 0 ? status.st_mode : 0;
    }
    static std::string linkText(const std::string& link)
    {
        char text[4096];
        const ssize_t length = ::readlink(link.c_str(), text, sizeof text);
        return length < 0 ? std::string("<no link>") : std::string(text, std::size_t(length));
    }

    QTemporaryDir dir;
};

// Writes a first part, then fails: the old bytes must not be touched by it.
bool failingPartWay(int fd)
{
    const QByteArray part(4096, 'x');
    [[maybe_unused]] const bool written = writeAll(fd, part.constData(), part.size());
    return false;
}

TEST_F(FileReplaceTest, AFolderThatTakesNoNewFileRefusesEveryWriteAndTheOldFileKeepsItsBytes)
{
    const std::string target = path("config.ini");
    const std::string source = path("new.ini");
    ASSERT_TRUE(writeFile(target, "old settings"));
    ASSERT_TRUE(writeFile(source, "new settings"));
    ASSERT_EQ(chmod(target.c_str(), 0666), 0); // the file itself may be written by anyone
    ASSERT_EQ(chmod(source.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);

    const std::vector<std::pair<const char*, std::function<bool()>>> attempts = {
        {"write", [&] { return writeFile(target, "new settings"); }},
        {"copy", [&] { return copyFile(source, target); }},
        {"a write failing part way", [&] { return replaceFile(target, failingPartWay); }},
    };
    for (const auto& [name, attempt] : attempts) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(asPlainUser([&] { return !attempt(); }));
        EXPECT_EQ(readFile(target), "old settings");
    }
    chmod(dir.path().toLocal8Bit().constData(), 0755);
}

// A file read-only for everyone stays so even for root; another user's file is refused to a plain user.
TEST_F(FileReplaceTest, AFileTheProcessMayNotWriteIsRefusedInAWritableFolder)
{
    const std::string target = path("config.ini");
    const std::string source = path("new.ini");
    ASSERT_TRUE(writeFile(target, "old settings"));
    ASSERT_TRUE(writeFile(source, "new settings"));
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    EXPECT_FALSE(writeFile(target, "new settings"));
    EXPECT_FALSE(copyFile(source, target));
    EXPECT_EQ(readFile(target), "old settings");
    EXPECT_EQ(modeOf(target) & 07777, 0444u);
    EXPECT_EQ(entries(), (QStringList{"config.ini", "new.ini"})) << "nothing left behind";

    if (geteuid() != 0)
        return; // the tests' own user owns every file it can make
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(chmod(source.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
    EXPECT_TRUE(asPlainUser([&] { return !writeFile(target, "new settings") && !copyFile(source, target); }));
    EXPECT_EQ(readFile(target), "old settings");

    // Root may write another user's file, and it stays that user's.
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    EXPECT_TRUE(writeFile(target, "new settings"));
    struct stat status = {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    chmod(dir.path().toLocal8Bit().constData(), 0755);
}

TEST_F(FileReplaceTest, AnyNameTheFolderTakesIsWrittenAndCopied)
{
    std::string chinese;
    for (int i = 0; i < 83; ++i)
        chinese += "奖";
    const std::vector<std::string> names = {chinese + ".csv", std::string(255, 'n')};
    ASSERT_EQ(names[0].size(), 253u);
    const std::string source = path("a");
    ASSERT_TRUE(writeFile(source, "copied"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(writeFile(path(name), "first"));
        EXPECT_TRUE(writeFile(path(name), "written"));
        EXPECT_EQ(readFile(path(name)), "written");
        EXPECT_TRUE(copyFile(source, path(name)));
        EXPECT_EQ(readFile(path(name)), "copied");
    }
    EXPECT_EQ(entries().size(), 3);
}

// What a crash would leave behind: one new file of ours beside the target, known by its prefix.
TEST_F(FileReplaceTest, TheNewFileBesideTheTargetIsKnownAsOursAndGetsTheModeOfANewFile)
{
    const std::string target = path("list.csv");
    QStringList during;
    mode_t newMode = 0;
    ASSERT_TRUE(replaceFile(target, [&](int fd) {
        during = entries();
        struct stat status = {};
        newMode = fstat(fd, &status) == 0 ? status.st_mode & 07777 : 0;
        return writeAll(fd, "rows", 4);
    }));
    ASSERT_EQ(during.size(), 1);
    EXPECT_TRUE(during[0].startsWith(".sortivo-")) << during[0].toStdString();
    EXPECT_LE(during[0].size(), 32);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(newMode, 0666 & ~mask);
    EXPECT_EQ(modeOf(target) & 07777, 0666 & ~mask);
    EXPECT_EQ(entries(), QStringList{"list.csv"});
}

// A process killed while it wrote leaves its new file beside the target; the next write into that folder
// removes it, and nothing else: not the new file of a process that still runs (this one's or another's),
// not a link, not a name that only looks like ours.
TEST_F(FileReplaceTest, TheNextWriteRemovesTheLeftoversOfEndedProcessesOnly)
{
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string dead = std::to_string(ended);
    const std::string elsewhere = dir.path().toStdString() + "/kept/target.png";
    ASSERT_TRUE(QDir(dir.path()).mkdir("kept"));
    ASSERT_TRUE(writeFile(elsewhere, "picture"));

    const QStringList leftovers = {".sortivo-" + QString::fromStdString(dead) + "-0",
                                   ".sortivo-" + QString::fromStdString(dead) + "-17"};
    const QStringList kept = {
        ".sortivo-" + QString::number(getpid()) + "-900",      ".sortivo-" + QString::number(getppid()) + "-3",
        ".sortivo-" + QString::fromStdString(dead) + "-1.bak", ".sortivo-" + QString::fromStdString(dead) + "-",
        ".sortivo--" + QString::fromStdString(dead) + "-2",    ".sortivo-x" + QString::fromStdString(dead) + "-2",
        "sortivo-" + QString::fromStdString(dead) + "-3",      "config.ini"};
    for (const QString& name : leftovers + kept) { // made as a killed process left them, not by a write of ours
        QFile file(dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("bytes");
    }
    const std::string link = ".sortivo-" + dead + "-5";
    ASSERT_EQ(symlink(elsewhere.c_str(), path(link).c_str()), 0);

    ASSERT_TRUE(writeFile(path("list.csv"), "rows"));
    QStringList expected = kept + QStringList{QString::fromStdString(link), "list.csv"};
    expected.sort();
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(linkText(path(link)), elsewhere);
    EXPECT_EQ(readFile(elsewhere), "picture");
}

// A folder shared by several users' runs (root's among them): a run clears away only its own user's
// leftovers.
TEST_F(FileReplaceTest, TheLeftoverOfAnotherUsersEndedProcessStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file owned by another user";
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string own = ".sortivo-" + std::to_string(ended) + "-0";
    const std::string others = ".sortivo-" + std::to_string(ended) + "-1";
    for (const std::string& name : {own, others}) { // made as a killed process left them
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write("bytes");
    }
    const FileDescriptor file(::open(path(others).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(file.valid());
    ASSERT_EQ(fchown(file.get(), 65534, 65534), 0);

    ASSERT_TRUE(writeFile(path("list.csv"), "rows"));
    EXPECT_EQ(entries().join(" ").toStdString(), others + " list.csv");
    EXPECT_EQ(readFile(path(others)), "bytes");
}

TEST_F(FileReplaceTest, LinksAreFollowedToTheFileTheyNameAndStayLinks)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(writeFile(path("live-target.csv"), "old"));
    struct Case {
        const char* link;
        std::string text;
        const char* written; // the file that gets the bytes; null where the write must fail
    };
    const std::vector<Case> cases = {
        {"live.csv", "live-target.csv", "live-target.csv"},
        {"dangling.csv", "made.csv", "made.csv"},
        {"absolute.csv", path("sub/far.csv"), "sub/far.csv"},
        // Each link's text is read from its own folder.
        {"chain.csv", "sub/hop.csv", "near.csv"},
        {"sub/hop.csv", "../near.csv", "near.csv"},
        {"no-folder.csv", "missing/x.csv", nullptr},
        {"loop.csv", "loop.csv", nullptr},
    };
    for (const Case& c : cases)
        ASSERT_EQ(symlink(c.text.c_str(), path(c.link).c_str()), 0) << c.link;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const QByteArray bytes = QByteArray("through ") + c.link;
        EXPECT_EQ(writeFile(path(c.link), bytes), c.written != nullptr);
        if (c.written) {
            EXPECT_EQ(readFile(path(c.written)), bytes);
        }
        EXPECT_TRUE(S_ISLNK(modeOf(path(c.link))));
        EXPECT_EQ(linkText(path(c.link)), c.text);
    }
    EXPECT_FALSE(fileExists(path("missing")));

    ASSERT_TRUE(writeFile(path("source.csv"), "copied"));
    ASSERT_EQ(symlink("copy-made.csv", path("copy.csv").c_str()), 0);
    EXPECT_TRUE(copyFile(path("source.csv"), path("copy.csv")));
    EXPECT_EQ(readFile(path("copy-made.csv")), "copied");
    EXPECT_TRUE(S_ISLNK(modeOf(path("copy.csv"))));
}

} // namespace
} // namespace sortivo

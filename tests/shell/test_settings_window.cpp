#include "common/Settings.h"
#include "platform/Files.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "shell/SettingsWindow.h"
#include "support/DatabaseFixture.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace sortivo::test
{
namespace
{

class SettingsWindowTest : public DatabaseFixture
{
protected:
    SettingsWindowTest() : DatabaseFixture(ProgramFolder::Data::Demo), window(program, nullptr) {}

    SuperlistboxEx* list() { return window.findChild<SuperlistboxEx*>("超级列表框EX1"); }
    EditboxEx* value() { return window.findChild<EditboxEx*>("编辑框_奖项名称"); }
    void click(const char* button) { QTest::mouseClick(window.findChild<SuperbuttonEx*>(button), Qt::LeftButton); }
    int rowOf(const std::string& key)
    {
        for (int r = 1; r <= list()->rowCount(); ++r)
            if (list()->cellString(r, 2) == key)
                return r;
        return 0;
    }

    SettingsWindow window;
};

TEST_F(SettingsWindowTest, ListsTheTwentyKeysWithTheirValuesHowEverOftenItIsBuilt)
{
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(list()->columnCount(), 5);
        ASSERT_EQ(list()->rowCount(), 20);
        window.loadSettingsList();
    }
    EXPECT_EQ(list()->cellString(1, 1), "1");
    EXPECT_EQ(list()->cellString(1, 2), "bg");
    EXPECT_EQ(list()->cellString(1, 3), "抽奖背景");
    EXPECT_EQ(list()->cellString(1, 4), "\\images\\bg.jpg");
    EXPECT_EQ(list()->cellString(11, 2), "kjzdsd");
    EXPECT_EQ(list()->cellString(11, 4), "50");
    EXPECT_EQ(list()->cellString(20, 5), "物品抽奖未抽中的提示");
    const std::vector<int> widths = {50, 80, 110, 330, 400};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(list()->columnWidth(c), widths[c - 1]);
    EXPECT_EQ(list()->selection(), 0);
    EXPECT_EQ(value()->text(), "");
}

TEST_F(SettingsWindowTest, SavingAnEmptyValueKeepsTheKeyAndShowsWhatTheFileHolds)
{
    list()->setSelection(rowOf("name"));
    window.showSettingValue();
    EXPECT_FALSE(value()->text().isEmpty());

    value()->clear();
    click("超级按钮EX2");
    EXPECT_EQ(readSetting(program.programFolder, "name"), "");
    QFile ini(QString::fromStdString(folder.configPath()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("\r\nname=\r\n"));
    EXPECT_EQ(list()->cellString(rowOf("name"), 4), "");
    EXPECT_EQ(list()->selection(), 0) << "the list was rebuilt";

    ASSERT_EQ(fakes.systemBox.calls.size(), 1u);
    EXPECT_EQ(fakes.systemBox.calls[0].text, "修改成功!");
    EXPECT_EQ(fakes.systemBox.calls[0].title, "OK");
    EXPECT_EQ(fakes.systemBox.calls[0].flags, 64);
    EXPECT_EQ(fakes.systemBox.calls[0].owner, &window);
}

TEST_F(SettingsWindowTest, AMissingKeyIsAddedAndNoSelectionDoesNothing)
{
    QFile::remove(QString::fromStdString(folder.configPath()));
    window.loadSettingsList();
    EXPECT_EQ(list()->cellString(rowOf("cjts"), 4), "");

    value()->setText("新的提示");
    click("超级按钮EX2");
    EXPECT_TRUE(fakes.systemBox.calls.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.configPath())));

    list()->setSelection(rowOf("cjts"));
    click("超级按钮EX2");
    EXPECT_EQ(readSetting(program.programFolder, "cjts"), "新的提示");
    EXPECT_EQ(list()->cellString(rowOf("cjts"), 4), "新的提示");
}

TEST_F(SettingsWindowTest, AFailedWriteShowsNothingAndKeepsTheList)
{
    QFile::remove(QString::fromStdString(folder.configPath()));
    QDir().mkpath(QString::fromStdString(folder.configPath())); // a folder in its place cannot be written
    window.loadSettingsList();
    list()->setSelection(rowOf("bg"));
    value()->setText("\\images\\x.png");
    click("超级按钮EX2");
    EXPECT_TRUE(fakes.systemBox.calls.empty());
    EXPECT_EQ(list()->selection(), rowOf("bg"));
    EXPECT_EQ(value()->text(), "\\images\\x.png");
}

TEST_F(SettingsWindowTest, ASaveOnAFullDiskLosesNoSettingAndShowsNothing)
{
    const QByteArray before = readFile(folder.configPath());
    list()->setSelection(rowOf("name"));
    value()->setText("新标题");
    {
        const FullDisk full;
        click("超级按钮EX2");
    }
    EXPECT_EQ(readFile(folder.configPath()), before);
    EXPECT_TRUE(fakes.systemBox.calls.empty());
    EXPECT_EQ(list()->selection(), rowOf("name")) << "the list was not rebuilt";
    EXPECT_EQ(value()->text(), "新标题");

    // A picture chosen meanwhile does not empty the one of the same name.
    const QByteArray picture = readFile(folder.path() + "\\images\\bg.jpg");
    QTemporaryDir outside;
    const std::string chosen = outside.path().toStdString() + "/bg.jpg";
    ASSERT_TRUE(writeFile(chosen, QByteArray(5000, 'x')));
    fakes.fileDialog.setNextFileName(chosen);
    {
        const FullDisk full;
        click("超级按钮EX3");
    }
    EXPECT_EQ(value()->text(), "\\images\\bg.jpg");
    EXPECT_EQ(readFile(folder.path() + "\\images\\bg.jpg"), picture);
}

TEST_F(SettingsWindowTest, AChosenFileIsCopiedIntoImagesAtOnce)
{
    click("超级按钮EX3");
    ASSERT_EQ(fakes.fileDialog.asked.size(), 1u);
    EXPECT_EQ(fakes.fileDialog.asked[0].title, "系统设置载入文件。。");
    EXPECT_EQ(fakes.fileDialog.asked[0].filter, "图片文件|*.png;*.jpg;*.gif|音乐文件|*.mp3;*.wav");
    EXPECT_EQ(fakes.fileDialog.asked[0].initialFolder, fakes.desktop.folder);
    EXPECT_EQ(fakes.fileDialog.asked[0].type, 0);
    EXPECT_EQ(value()->text(), "") << "cancelled";

    QTemporaryDir outside;
    const QString chosen = outside.path() + "/新背景.png";
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("picture");
    file.close();
    fakes.fileDialog.setNextFileName(chosen.toStdString());
    click("超级按钮EX3");
    EXPECT_EQ(value()->text(), "\\images\\新背景.png");
    QFile copied(QString::fromStdString(folder.path() + "/images/新背景.png"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "picture");

    // A file already in the images folder: the copy onto itself fails quietly, the value is still right.
    fakes.fileDialog.setNextFileName(folder.path() + "/images/bg.jpg");
    click("超级按钮EX3");
    EXPECT_EQ(value()->text(), "\\images\\bg.jpg");
    EXPECT_GT(QFileInfo(QString::fromStdString(folder.path() + "/images/bg.jpg")).size(), 1000);
}

} // namespace
} // namespace sortivo::test

/*
 * Tests the settings window over the demo program folder. The list shows one row per
 * settingItems() entry, with the value read from the settings file. Pressing 超级按钮EX2 with a row
 * selected writes the value box's text under that row's key. 超级按钮EX3 copies a file chosen in the
 * fake dialog into images and puts its relative path in the value box. A successful save rebuilds
 * the list from the file before its success box. A read-only file, a folder in the file's place,
 * or a full disk leaves the list, selection and value box as they were and shows no box.
 */
#include "common/Settings.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "shell/SettingsWindow.h"
#include "support/DatabaseFixture.h"
#include "support/FullDisk.h"

#include <QColor>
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
    // Finds the row whose column 2 holds the key, or returns 0 when none does, which is also the
    // no-selection value.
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
    // The second pass rebuilds the list and still finds 20 rows, not 40.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(list()->columnCount(), 5);
        ASSERT_EQ(list()->rowCount(), 20);
        window.loadSettingsList();
    }
    const std::vector<SettingItem> items = settingItems();
    // Row r mirrors item r-1: index, key, shown name, the value in the file, and help.
    for (int r = 1; r <= 20; ++r) {
        const SettingItem& item = items[std::size_t(r - 1)];
        const std::vector<std::string> cells = {std::to_string(r), item.key, item.shownName,
                                                readSetting(program.programFolder, item.key), item.help};
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(list()->cellString(r, c), cells[std::size_t(c - 1)]) << r << "," << c;
    }
    EXPECT_EQ(list()->cellString(1, 4), "\\images\\bg.jpg");
    EXPECT_EQ(list()->cellString(11, 4), "50");

    const std::vector<std::pair<std::string, int>> columns = {
        {"序号", 50}, {"命令", 80}, {"名称", 110}, {"参数", 330}, {"帮助", 400}};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(list()->columnTitle(c).toStdString(), columns[std::size_t(c - 1)].first);
        EXPECT_EQ(list()->columnWidth(c), columns[std::size_t(c - 1)].second);
        // The value column alone carries the column style, its colour value 255 shown red.
        const QVariant colour = list()->model()->index(0, c - 1).data(Qt::ForegroundRole);
        EXPECT_EQ(colour, c == 4 ? QVariant(QColor(255, 0, 0)) : QVariant()) << c;
    }
    EXPECT_EQ(list()->selection(), 0);
    EXPECT_EQ(value()->text(), "");
}

TEST_F(SettingsWindowTest, SavingAnEmptyValueKeepsTheKeyAndShowsWhatTheFileHolds)
{
    // showSettingValue fills the value box from the selected row.
    list()->setSelection(rowOf("name"));
    window.showSettingValue();
    EXPECT_FALSE(value()->text().isEmpty());

    value()->clear();
    click("超级按钮EX2");
    EXPECT_EQ(readSetting(program.programFolder, "name"), "");
    QFile ini(QString::fromStdString(folder.configPath()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The file keeps the key with an empty value between CRLF line endings.
    EXPECT_TRUE(ini.readAll().contains("\r\nname=\r\n"));
    EXPECT_EQ(list()->cellString(rowOf("name"), 4), "");
    EXPECT_EQ(list()->selection(), 0) << "the list was rebuilt";

    // Exactly one success box is shown, with this text, title, flags and owner.
    ASSERT_EQ(fakes.systemBox.calls.size(), 1u);
    EXPECT_EQ(fakes.systemBox.calls[0].text, "修改成功!");
    EXPECT_EQ(fakes.systemBox.calls[0].title, "OK");
    EXPECT_EQ(fakes.systemBox.calls[0].flags, 64);
    EXPECT_EQ(fakes.systemBox.calls[0].owner, &window);
}

// Read back, a value loses the blanks around it; the list shows that reading, and shows it before the box.
TEST_F(SettingsWindowTest, ASaveRebuildsTheListFromTheFileBeforeItsBox)
{
    const int row = rowOf("name");
    list()->setSelection(row);
    value()->setText("  标题 x  ");
    std::string cellAtBox;
    int selectionAtBox = -1;
    // onShow runs when the box appears, capturing the list as it is at that moment.
    fakes.systemBox.onShow = [&](const FakeSystemBox::Call&) {
        cellAtBox = list()->cellString(row, 4);
        selectionAtBox = list()->selection();
    };
    click("超级按钮EX2");
    ASSERT_EQ(fakes.systemBox.calls.size(), 1u);
    // The value is stored GBK-encoded and untrimmed, so the expected line is converted with toGbk
    // before searching.
    EXPECT_TRUE(readFile(folder.configPath()).contains(toGbk("\r\nname=  标题 x  \r\n"))) << "stored untrimmed";
    EXPECT_EQ(cellAtBox, "标题 x");
    EXPECT_EQ(selectionAtBox, 0) << "the list was rebuilt";
}

TEST_F(SettingsWindowTest, AMissingKeyIsAddedAndNoSelectionDoesNothing)
{
    // Without the file, every value reads empty. A save with no selection writes nothing and
    // creates no file, while a selected key is added to a new file.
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
    // The selection and typed value survive the failed write.
    EXPECT_EQ(list()->selection(), rowOf("bg"));
    EXPECT_EQ(value()->text(), "\\images\\x.png");
}

// A read-only file stays as it is for every user, root included: no success box then.
TEST_F(SettingsWindowTest, AReadOnlySettingsFileIsNotChangedAndNoSuccessShows)
{
    const QByteArray before = readFile(folder.configPath());
    // Only read permissions are kept for the owner and group.
    QFile::setPermissions(QString::fromStdString(folder.configPath()), QFile::ReadOwner | QFile::ReadGroup);
    list()->setSelection(rowOf("name"));
    value()->setText("新标题");
    click("超级按钮EX2");
    EXPECT_TRUE(fakes.systemBox.calls.empty());
    EXPECT_EQ(readFile(folder.configPath()), before);
    EXPECT_EQ(list()->selection(), rowOf("name")) << "the list was not rebuilt";
}

TEST_F(SettingsWindowTest, ASaveOnAFullDiskLosesNoSettingAndShowsNothing)
{
    const QByteArray before = readFile(folder.configPath());
    list()->setSelection(rowOf("name"));
    value()->setText("新标题");
    {
        // The full disk lasts only for this click.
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
    // The chosen file is 5000 bytes, so copying it over bg.jpg would change that file's contents.
    ASSERT_TRUE(writeFile(chosen, QByteArray(5000, 'x')));
    fakes.fileDialog.setNextFileName(chosen);
    {
        const FullDisk full;
        click("超级按钮EX3");
    }
    // The value box still gets the relative path, even though the copy failed.
    EXPECT_EQ(value()->text(), "\\images\\bg.jpg");
    EXPECT_EQ(readFile(folder.path() + "\\images\\bg.jpg"), picture);
}

TEST_F(SettingsWindowTest, AChosenFileIsCopiedIntoImagesAtOnce)
{
    // The fake dialog has no name set, so this first click counts as a cancel; the checks cover
    // the dialog's title, filter, starting folder and type.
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
    // bg.jpg keeps its size, over 1000 bytes, after the failed copy onto itself.
    EXPECT_GT(QFileInfo(QString::fromStdString(folder.path() + "/images/bg.jpg")).size(), 1000);
}

} // namespace
} // namespace sortivo::test

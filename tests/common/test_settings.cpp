// The settings keys, their reading rules, and the delivered config.ini.
#include "common/Settings.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "support/ProgramFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sortivo
{
namespace
{

// Compares settingItems() element by element, so the order, key, shown name and help text of all
// twenty entries are fixed.
TEST(SettingKeys, ThreeTablesOfTwentyItemsAsShown)
{
    const std::vector<SettingItem> expected = {
        {"bg", "抽奖背景", "抽奖显示界面的背景图片"},
        {"Music01", "抽奖音乐", "抽奖中的音乐"},
        {"Music02", "开奖音乐", "开奖的音乐"},
        {"kjxsfs", "开奖显示方式", "开奖显示方式有3种设置其他的将不可显示,id,名称,兑奖代码,等"},
        {"name", "标题", "主标题如:Velmora电脑科技"},
        {"fname", "副标题", "副标题如:20XX年会大型抽奖活动！谁是最终大奖得主！"},
        {"wpname", "物品标题", "物品主标题如:Velmora电脑科技"},
        {"wpfname", "物品副标题", "副标题如:购物满100元即可抽奖一次！"},
        {"kjbjk", "开奖抽奖图片", "开始抽奖按钮的图片"},
        {"kjbjt", "停止抽奖图片", "停止抽奖按钮的图片"},
        {"kjzdsd", "转动速度", "抽奖上方跳动的速度快慢,数字越大越慢,越小越快不可为负数."},
        {"cjdd", "隐藏待定", "隐藏等级待定,0,1"},
        {"wpcjbh", "物品抽奖编号", "物品抽奖的时候是否需要输入编号来记录,1为记录,0为不记录"},
        {"cjckzd", "抽奖窗口置顶", "抽奖的窗口是否置顶，让其他的无法覆盖0关，1开"},
        {"cjesc", "抽奖退出按钮", "是否显示抽奖界面的退出按钮0显示，1退出"},
        {"weixin", "微信二维码", "抽奖界面微信二维码图片"},
        {"cjjccw", "检查抽奖完毕", "是否检查奖项已经抽完,0关闭，1开启"},
        {"wpjpzt", "物品中奖累计", "是否显示物品抽奖中奖累计状态0关闭,1开启"},
        {"cjts", "物抽奖等待提示", "物品抽奖等待界面提示名称"},
        {"wpwzjts", "物品未中奖提示", "物品抽奖未抽中的提示"},
    };
    const std::vector<SettingItem> items = settingItems();
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Tags any failure with the 1-based entry number.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(items[i].key, expected[i].key);
        EXPECT_EQ(items[i].shownName, expected[i].shownName);
        EXPECT_EQ(items[i].help, expected[i].help);
    }
}

class SettingsTest : public ::testing::Test
{
protected:
    std::string folder() const { return dir.path().toStdString(); }
    void set(const std::string& key, const std::string& value) const
    {
        // Every set writes into the fixture's temporary folder, which gtest creates anew for each
        // test, so no config.ini exists before a test's first set.
        ASSERT_TRUE(writeSetting(folder(), key, value));
    }
    QTemporaryDir dir;
};

TEST_F(SettingsTest, OnlyTheExactText1SwitchesOn)
{
    // settingsFile joins the folder and config.ini with a backslash.
    EXPECT_EQ(settingsFile("D:\\draw"), "D:\\draw\\config.ini");
    EXPECT_FALSE(settingOn(folder(), "cjesc")); // no file at all

    struct Case {
        const char* value;
        bool on;
    };
    // Only the exact text 1 counts: a leading zero, a full-width digit, empty text and other words
    // are all off.
    const Case cases[] = {{"0", false}, {"01", false}, {"yes", false}, {"", false}, {"１", false}, {"1", true}};
    for (const Case& c : cases) {
        set("cjesc", c.value);
        EXPECT_EQ(settingOn(folder(), "cjesc"), c.on) << c.value;
    }
    // A file that exists but lacks the key also reads as off.
    EXPECT_FALSE(settingOn(folder(), "cjdd")); // key absent
}

TEST_F(SettingsTest, PeriodIsTheTruncatedNumberAndNeverNegative)
{
    struct Case {
        const char* value;
        int period;
    };
    // 50.9 truncates to 50, text with no leading number gives 0, full-width digits read as 120, a
    // negative is raised to 0 and 1e12 is held at the int maximum.
    const Case cases[] = {{"50.9", 50}, {"abc", 0}, {"", 0}, {"１２０", 120}, {"-5", 0}, {"1e12", 2147483647}};
    for (const Case& c : cases) {
        set("kjzdsd", c.value);
        EXPECT_EQ(settingPeriod(folder(), "kjzdsd"), c.period) << c.value;
    }
}

TEST_F(SettingsTest, FilePathsAreJoinedWithoutASeparator)
{
    set("bg", "\\images\\bg.jpg");
    set("kjbjk", "images\\a.png");
    set("weixin", "");
    // Folder and value are joined as they are, so the value needs its own leading backslash;
    // without one the names run together.
    EXPECT_EQ(settingFilePath(folder(), "bg"), folder() + "\\images\\bg.jpg");
    EXPECT_EQ(settingFilePath(folder(), "kjbjk"), folder() + "images\\a.png");
    // An empty value or an absent key gives an empty path, not the bare folder.
    EXPECT_EQ(settingFilePath(folder(), "weixin"), "");
    EXPECT_EQ(settingFilePath(folder(), "Music01"), "");
}

TEST_F(SettingsTest, TextsReadBackAsWritten)
{
    set("name", "星河科技 2026");
    EXPECT_EQ(readSetting(folder(), "name"), "星河科技 2026");
    // The value sits under section IPC and key NAME, and the Chinese text and the space survive
    // the round trip.
    EXPECT_EQ(readIniValue(folder() + "\\config.ini", "IPC", "NAME"), "星河科技 2026");
}

TEST(DeliveredConfig, HoldsAFirstValueForEveryKey)
{
    test::ProgramFolder program;
    const QByteArray bytes = readFile(program.configPath());
    bool decoded = false;
    // The delivered file must decode as GBK, open with the [ipc] section and end every line with
    // CRLF, shown by equal counts of \r\n and \n.
    fromGbk(bytes, &decoded);
    EXPECT_TRUE(decoded);
    EXPECT_TRUE(bytes.startsWith("[ipc]\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));

    const std::string folder = program.path();
    // Every key of settingItems must have a non-empty value in the delivered file.
    for (const SettingItem& item : settingItems())
        EXPECT_FALSE(readSetting(folder, item.key).empty()) << item.key;
    EXPECT_EQ(settingPeriod(folder, "kjzdsd"), 50);
    // The six switches ship as 0, off.
    for (const char* key : {"cjdd", "wpcjbh", "cjckzd", "cjesc", "cjjccw", "wpjpzt"})
        EXPECT_EQ(readSetting(folder, key), "0") << key;
    // rfind with position 0 tests that each picture or music path starts with \images\, the form
    // settingFilePath joins after the folder.
    for (const char* key : {"bg", "Music01", "Music02", "kjbjk", "kjbjt", "weixin"})
        EXPECT_EQ(readSetting(folder, key).rfind("\\images\\", 0), 0u) << key;
}

} // namespace
} // namespace sortivo

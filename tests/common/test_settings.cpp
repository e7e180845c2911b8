// The settings keys, their reading rules, and the delivered config.ini.
#include "common/Settings.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "support/ProgramFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace sortivo
{
namespace
{

TEST(SettingKeys, ThreeTablesOfTwentyItemsAsShown)
{
    const auto items = settingItems();
    ASSERT_EQ(items.size(), 20u);
    std::set<std::string> keys;
    for (const SettingItem& item : items) {
        EXPECT_FALSE(item.shownName.empty()) << item.key;
        EXPECT_FALSE(item.help.empty()) << item.key;
        keys.insert(item.key);
    }
    EXPECT_EQ(keys.size(), 20u);

    EXPECT_EQ(items[0].key, "bg");
    EXPECT_EQ(items[1].key, "Music01");
    EXPECT_EQ(items[3].help, "开奖显示方式有3种设置其他的将不可显示,id,名称,兑奖代码,等");
    EXPECT_EQ(items[10].key, "kjzdsd");
    EXPECT_EQ(items[10].shownName, "转动速度");
    EXPECT_EQ(items[13].help, "抽奖的窗口是否置顶，让其他的无法覆盖0关，1开");
    EXPECT_EQ(items[17].help, "是否显示物品抽奖中奖累计状态0关闭,1开启");
    EXPECT_EQ(items[19].key, "wpwzjts");
    EXPECT_EQ(items[19].shownName, "物品未中奖提示");
}

class SettingsTest : public ::testing::Test
{
protected:
    std::string folder() const { return dir.path().toStdString(); }
    void set(const std::string& key, const std::string& value) const
    {
        ASSERT_TRUE(writeSetting(folder(), key, value));
    }
    QTemporaryDir dir;
};

TEST_F(SettingsTest, OnlyTheExactText1SwitchesOn)
{
    EXPECT_EQ(settingsFile("D:\\draw"), "D:\\draw\\config.ini");
    EXPECT_FALSE(settingOn(folder(), "cjesc")); // no file at all

    struct Case {
        const char* value;
        bool on;
    };
    const Case cases[] = {{"0", false}, {"01", false}, {"yes", false}, {"", false}, {"１", false}, {"1", true}};
    for (const Case& c : cases) {
        set("cjesc", c.value);
        EXPECT_EQ(settingOn(folder(), "cjesc"), c.on) << c.value;
    }
    EXPECT_FALSE(settingOn(folder(), "cjdd")); // key absent
}

TEST_F(SettingsTest, PeriodIsTheTruncatedNumberAndNeverNegative)
{
    struct Case {
        const char* value;
        int period;
    };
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
    EXPECT_EQ(settingFilePath(folder(), "bg"), folder() + "\\images\\bg.jpg");
    EXPECT_EQ(settingFilePath(folder(), "kjbjk"), folder() + "images\\a.png");
    EXPECT_EQ(settingFilePath(folder(), "weixin"), "");
    EXPECT_EQ(settingFilePath(folder(), "Music01"), "");
}

TEST_F(SettingsTest, TextsReadBackAsWritten)
{
    set("name", "星河科技 2026");
    EXPECT_EQ(readSetting(folder(), "name"), "星河科技 2026");
    EXPECT_EQ(readIniValue(folder() + "\\config.ini", "IPC", "NAME"), "星河科技 2026");
}

TEST(DeliveredConfig, HoldsAFirstValueForEveryKey)
{
    test::ProgramFolder program;
    const QByteArray bytes = readFile(program.configPath());
    bool decoded = false;
    fromGbk(bytes, &decoded);
    EXPECT_TRUE(decoded);
    EXPECT_TRUE(bytes.startsWith("[ipc]\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));

    const std::string folder = program.path();
    for (const SettingItem& item : settingItems())
        EXPECT_FALSE(readSetting(folder, item.key).empty()) << item.key;
    EXPECT_EQ(settingPeriod(folder, "kjzdsd"), 50);
    for (const char* key : {"cjdd", "wpcjbh", "cjckzd", "cjesc", "cjjccw", "wpjpzt"})
        EXPECT_EQ(readSetting(folder, key), "0") << key;
    for (const char* key : {"bg", "Music01", "Music02", "kjbjk", "kjbjt", "weixin"})
        EXPECT_EQ(readSetting(folder, key).rfind("\\images\\", 0), 0u) << key;
}

} // namespace
} // namespace sortivo

#pragma once
// The keys of config.ini (section "ipc") with their shown names and help texts, declared once, and the
// reading rules every user of a key follows. Nothing is kept in memory: each use reads the file.

#include <string>
#include <vector>

namespace sortivo
{

// Three tables of 20 items in the settings list's order, each joined by "|".
inline constexpr const char* settingKeysTable =
    "bg|Music01|Music02|kjxsfs|name|fname|wpname|wpfname|kjbjk|kjbjt|kjzdsd|cjdd|wpcjbh|cjckzd|cjesc|weixin|"
    "cjjccw|wpjpzt|cjts|wpwzjts";
inline constexpr const char* settingNamesTable =
    "抽奖背景|抽奖音乐|开奖音乐|开奖显示方式|标题|副标题|物品标题|物品副标题|开奖抽奖图片|停止抽奖图片|转动速度|"
    "隐藏待定|物品抽奖编号|抽奖窗口置顶|抽奖退出按钮|微信二维码|检查抽奖完毕|物品中奖累计|物抽奖等待提示|"
    "物品未中奖提示";
inline constexpr const char* settingHelpTable =
    "抽奖显示界面的背景图片|抽奖中的音乐|开奖的音乐|开奖显示方式有3种设置其他的将不可显示,id,名称,兑奖代码,等|"
    "主标题如:Velmora电脑科技|副标题如:20XX年会大型抽奖活动！谁是最终大奖得主！|物品主标题如:Velmora电脑科技|"
    "副标题如:购物满100元即可抽奖一次！|开始抽奖按钮的图片|停止抽奖按钮的图片|"
    "抽奖上方跳动的速度快慢,数字越大越慢,越小越快不可为负数.|隐藏等级待定,0,1|"
    "物品抽奖的时候是否需要输入编号来记录,1为记录,0为不记录|抽奖的窗口是否置顶，让其他的无法覆盖0关，1开|"
    "是否显示抽奖界面的退出按钮0显示，1退出|抽奖界面微信二维码图片|是否检查奖项已经抽完,0关闭，1开启|"
    "是否显示物品抽奖中奖累计状态0关闭,1开启|物品抽奖等待界面提示名称|物品抽奖未抽中的提示";

struct SettingItem {
    std::string key;
    std::string shownName;
    std::string help;
};
// The three tables side by side.
std::vector<SettingItem> settingItems();

// Item draw screen texts when cjts or wpwzjts is empty.
inline constexpr const char* itemDrawWaitingFallback = "下个大奖也许是您的！"; // cjts, on opening
inline constexpr const char* itemDrawResultFallback = "奖品马上送出";          // cjts, after a result
inline constexpr const char* itemDrawNoPrizeFallback = "奖品与您擦肩而过";     // wpwzjts

inline constexpr const char* settingsSection = "ipc";

// programFolder + "\config.ini"
std::string settingsFile(const std::string& programFolder);

// The key's value; empty when the file, the section, the key or the value is missing.
std::string readSetting(const std::string& programFolder, const std::string& key);
// True on success; an empty value stays in the file as "key=".
bool writeSetting(const std::string& programFolder, const std::string& key, const std::string& value);

// A switch is on only for the exact text "1".
bool settingOn(const std::string& programFolder, const std::string& key);
// programFolder + the value, joined without a separator (the value begins with "\"); empty when the
// value is empty.
std::string settingFilePath(const std::string& programFolder, const std::string& key);
// A period in milliseconds: the value as a number, truncated toward zero; a negative value gives 0.
int settingPeriod(const std::string& programFolder, const std::string& key);

} // namespace sortivo

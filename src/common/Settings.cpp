/*
 * Reads and writes the ini file's keys, one file read per call, and pairs the three "|" tables
 * into setting items.
 */
#include "common/Settings.h"

#include "common/Texts.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <limits>

namespace sortivo
{

std::vector<SettingItem> settingItems()
{
    const auto keys = splitText(settingKeysTable, "|");
    const auto names = splitText(settingNamesTable, "|");
    const auto helps = splitText(settingHelpTable, "|");
    std::vector<SettingItem> items;
    // A name or help table shorter than the keys gives empty texts for the extra keys, never an
    // out-of-range read.
    for (size_t i = 0; i < keys.size(); ++i)
        items.push_back({keys[i], i < names.size() ? names[i] : "", i < helps.size() ? helps[i] : ""});
    return items;
}

std::string settingsFile(const std::string& programFolder)
{
    return programFolder + "\\config.ini";
}

std::string readSetting(const std::string& programFolder, const std::string& key)
{
    return readIniValue(settingsFile(programFolder), settingsSection, key);
}

bool writeSetting(const std::string& programFolder, const std::string& key, const std::string& value)
{
    return writeIniValue(settingsFile(programFolder), settingsSection, key, value);
}

bool settingOn(const std::string& programFolder, const std::string& key)
{
    return readSetting(programFolder, key) == "1";
}

std::string settingFilePath(const std::string& programFolder, const std::string& key)
{
    const std::string value = readSetting(programFolder, key);
    // An empty value gives an empty path rather than the bare program folder.
    return value.empty() ? std::string() : programFolder + value;
}

int settingPeriod(const std::string& programFolder, const std::string& key)
{
    // Truncated toward zero, then clamped into int: "-3.7" gives -3 and then 0, and a value beyond
    // int's range gives int's maximum.
    const long long period = truncateToInteger(toNumber(readSetting(programFolder, key)));
    return static_cast<int>(std::clamp<long long>(period, 0, std::numeric_limits<int>::max()));
}

} // namespace sortivo

/*
 * Tests the level and item draw screen layouts on a bare window of plain widgets that carry the
 * screens' object names, placed at their design places and then resized to a target size. Each
 * test runs layoutLevelDrawScreen or layoutItemDrawScreen on that window, once or twice, and
 * compares the resulting geometries by name. The checks cover the places after two passes at
 * several sizes, a third pass that moves nothing, the first pass reading design places, and hidden
 * controls being laid out like shown ones.
 */
#include "draw/DrawScreenLayout.h"

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace sortivo::test
{
namespace
{

// One control's object name and its geometry at the 763 x 516 design size.
struct Design {
    const char* name;
    QRect place;
};

// The design places at 763 x 516.
const Design levelDesign[] = {
    {"标签_标题", {14, 24, 734, 61}},          {"标签_副标题", {14, 86, 734, 36}},
    {"标签_等级标题", {14, 123, 734, 46}},     {"标签_中奖列表", {14, 170, 734, 110}},
    {"图片框_开始抽奖", {312, 304, 171, 172}}, {"超级按钮EX1", {669, 319, 80, 32}},
    {"图片框_微信号", {628, 360, 121, 124}},   {"标签_抽奖状态", {15, 448, 734, 36}},
    {"标签_广告", {15, 484, 734, 26}},
};

const Design itemDesign[] = {
    {"标签_标题", {14, 24, 734, 61}},          {"标签_副标题", {14, 86, 734, 36}},
    {"标签_中奖列表", {14, 123, 734, 110}},    {"超级列表框EX1", {16, 32, 305, 370}},
    {"标签_抽奖编号", {16, 400, 93, 36}},      {"编辑框_抽奖编号", {111, 400, 181, 36}},
    {"图片框_开始抽奖", {312, 304, 171, 172}}, {"超级按钮EX1", {669, 319, 80, 32}},
    {"图片框_微信号", {628, 360, 121, 124}},   {"标签_抽奖状态", {15, 448, 734, 36}},
    {"标签_广告", {15, 484, 734, 26}},
};

// A bare window with the screen's controls at their design places, resized to W x H.
class Screen
{
public:
    template <std::size_t N> Screen(const Design (&design)[N], int w, int h)
    {
        // The window takes the design size before the controls are added, so their geometries are
        // design places. The later resize leaves the children where they are, so the layout starts
        // from the design places at the new window size.
        window.setGeometry(50, 50, 763, 516);
        for (const Design& d : design) {
            auto* control = new QWidget(&window);
            control->setObjectName(QString::fromUtf8(d.name));
            control->setGeometry(d.place);
        }
        window.resize(w, h);
    }
    // Looks the control up by its object name each time, so it reads whatever geometry the last
    // layout pass set.
    QRect at(const char* name) const { return window.findChild<QWidget*>(QString::fromUtf8(name))->geometry(); }
    QWidget* control(const char* name) { return window.findChild<QWidget*>(QString::fromUtf8(name)); }

    QWidget window;
};

using Places = std::map<std::string, QRect>;

// Checks only the names listed in expected; a case may list just the controls its size makes
// interesting.
void expectPlaces(const Screen& screen, const Places& expected, const std::string& context)
{
    for (const auto& [name, rect] : expected)
        EXPECT_EQ(screen.at(name.c_str()), rect) << context << ": " << name;
}

// Final places after two passes at one size (the table of the layout), plus the first pass from the design.
struct LevelCase {
    int w, h;
    Places afterTwo;
};

TEST(LevelDrawScreenLayout, TwoPassesBringEveryControlToItsPlace)
{
    // At 1920 x 1080 every control is listed; the narrower sizes list only the places that depend
    // on halving the width or on going below the design width.
    const LevelCase cases[] = {
        {1920,
         1080,
         {{"标签_标题", {0, 30, 1900, 61}},
          {"标签_副标题", {0, 96, 1900, 36}},
          {"标签_等级标题", {583, 137, 734, 46}},
          {"标签_中奖列表", {0, 188, 1900, 849}},
          {"图片框_开始抽奖", {874, 831, 171, 172}},
          {"标签_抽奖状态", {0, 1018, 1900, 36}},
          {"标签_广告", {0, 1054, 1900, 26}},
          {"图片框_微信号", {1789, 913, 121, 124}},
          {"超级按钮EX1", {1829, 1042, 80, 32}}}},
        // Odd width: 682.5 - 85.5 = 597.0 and 682.5 - 377 = 305.5, truncated.
        {1365, 768, {{"图片框_开始抽奖", {597, 519, 171, 172}}, {"标签_等级标题", {305, 137, 734, 46}}}},
        {1366, 768, {{"图片框_开始抽奖", {597, 519, 171, 172}}, {"标签_等级标题", {306, 137, 734, 46}}}},
        // Narrower than 754: the level name keeps its width and its left goes negative.
        {700, 516, {{"标签_等级标题", {-27, 137, 734, 46}}, {"标签_中奖列表", {0, 188, 680, 285}}}},
    };
    for (const LevelCase& c : cases) {
        Screen screen(levelDesign, c.w, c.h);
        layoutLevelDrawScreen(&screen.window);
        layoutLevelDrawScreen(&screen.window);
        const std::string context = std::to_string(c.w) + "x" + std::to_string(c.h);
        expectPlaces(screen, c.afterTwo, context);

        // A further pass at the same size changes nothing.
        Places before;
        // Snapshots every design control after two passes, not only the listed ones, so the third
        // pass is checked across the whole screen.
        for (const Design& d : levelDesign)
            before[d.name] = screen.at(d.name);
        layoutLevelDrawScreen(&screen.window);
        expectPlaces(screen, before, context + " third pass");
    }
}

TEST(LevelDrawScreenLayout, FirstPassStartsFromTheDesignPlaces)
{
    Screen screen(levelDesign, 1920, 1080);
    layoutLevelDrawScreen(&screen.window);
    // The start picture reads the footer's design top 484, the results the exit button's design top 319.
    EXPECT_EQ(screen.at("图片框_开始抽奖").top(), 484 - 5 - 36 - 172 - 10);
    // With the start picture's top at 484 - 5 - 36 - 172 - 10 = 261, the status label's expected
    // top is 261 + 172 + 15 = 448.
    EXPECT_EQ(screen.at("标签_抽奖状态").top(), 261 + 172 + 15);
    EXPECT_EQ(screen.at("标签_中奖列表"), QRect(0, 188, 1900, 319 - 5 - 188));
    EXPECT_EQ(screen.at("标签_广告"), QRect(0, 1054, 1900, 26));
    EXPECT_EQ(screen.at("图片框_微信号"), QRect(1789, 913, 121, 124));
}

TEST(LevelDrawScreenLayout, HiddenControlsArePlacedToo)
{
    Screen screen(levelDesign, 1920, 1080);
    screen.control("超级按钮EX1")->hide();
    screen.control("图片框_开始抽奖")->hide();
    screen.control("标签_抽奖状态")->hide();
    layoutLevelDrawScreen(&screen.window);
    layoutLevelDrawScreen(&screen.window);
    EXPECT_EQ(screen.at("超级按钮EX1"), QRect(1829, 1042, 80, 32));
    // 1080 - 231 = 849 is the same results height as in the case where every control is shown.
    EXPECT_EQ(screen.at("标签_中奖列表").height(), 1080 - 231); // still follows the hidden button
    EXPECT_EQ(screen.at("图片框_开始抽奖"), QRect(874, 831, 171, 172));
}

// Runs the same two-pass check for the item screen, which adds the list box and the number entry
// and its label.
TEST(ItemDrawScreenLayout, TwoPassesBringEveryControlToItsPlace)
{
    struct Case {
        int w, h;
        Places afterTwo;
    };
    const Case cases[] = {
        {1920,
         1080,
         {{"标签_标题", {0, 30, 1900, 61}},
          {"标签_副标题", {0, 96, 1900, 36}},
          {"超级列表框EX1", {1605, 142, 305, 751}},
          {"标签_中奖列表", {0, 137, 1900, 643}},
          {"编辑框_抽奖编号", {874, 790, 181, 36}},
          {"标签_抽奖编号", {781, 790, 93, 36}},
          {"图片框_开始抽奖", {874, 831, 171, 172}},
          {"标签_抽奖状态", {0, 1018, 1900, 36}},
          {"标签_广告", {0, 1054, 1900, 26}},
          {"图片框_微信号", {1789, 913, 121, 124}},
          {"超级按钮EX1", {1829, 1042, 80, 32}}}},
        {1365, 768, {{"编辑框_抽奖编号", {597, 478, 181, 36}}, {"标签_抽奖编号", {504, 478, 93, 36}}}},
        {1366, 768, {{"编辑框_抽奖编号", {597, 478, 181, 36}}, {"超级列表框EX1", {1051, 142, 305, 439}}}},
    };
    for (const Case& c : cases) {
        Screen screen(itemDesign, c.w, c.h);
        layoutItemDrawScreen(&screen.window);
        layoutItemDrawScreen(&screen.window);
        expectPlaces(screen, c.afterTwo, std::to_string(c.w) + "x" + std::to_string(c.h));
    }
}

TEST(ItemDrawScreenLayout, FirstPassStartsFromTheDesignPlaces)
{
    Screen screen(itemDesign, 1920, 1080);
    screen.control("编辑框_抽奖编号")->hide(); // hidden entry: the results still end 10 pixels above it
    screen.control("标签_抽奖编号")->hide();
    layoutItemDrawScreen(&screen.window);
    // The expected height 198 comes from 图片框_微信号's design top 360, minus the list's top 142, minus
    // 20.
    EXPECT_EQ(screen.at("超级列表框EX1"), QRect(1605, 142, 305, 360 - 142 - 20));
    EXPECT_EQ(screen.at("图片框_开始抽奖").top(), 261);
    EXPECT_EQ(screen.at("编辑框_抽奖编号").top(), 220);
    // The entry's top 220 is 261 - 5 - 36, and the results end 10 above it: 137 + 73 = 210.
    EXPECT_EQ(screen.at("标签_中奖列表"), QRect(0, 137, 1900, 73));
}

} // namespace
} // namespace sortivo::test

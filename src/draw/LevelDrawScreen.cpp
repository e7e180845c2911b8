/*
 * Builds the level-draw window. It copies the selected award level from the main window's list
 * into the shared level-draw state, sets up the titles and the opening display, and routes the
 * start picture's press and each timer tick to the LevelDraw that runs the draw. The level must be
 * taken before anything reads that state, as the level title and the opening display do.
 */
#include "draw/LevelDrawScreen.h"

#include "common/Program.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "draw/DrawScreenLayout.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sortivo
{

namespace
{

constexpr quint32 gold = 0x3CC8FF; // 0x00BBGGRR

LabelEx* makeLevelTitle(QWidget* screen)
{
    auto* label = new LabelEx(screen);
    label->setObjectName(QString::fromUtf8("标签_等级标题"));
    label->setGeometry(14, 123, 734, 46);
    label->setAlignment(Qt::AlignCenter);
    label->setTextColor(gold);
    QFont font = label->font();
    font.setPixelSize(36);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Turns the level's rounds cell into a bound that fits 32 bits. A value past either end of the
// int32 range is clamped to that end, so 5000000000 becomes 2147483647.
std::int32_t toRounds(const std::string& text)
{
    const long long value = truncateToInteger(toNumber(text));
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

} // namespace

LevelDrawScreen::LevelDrawScreen(Program& program, const SuperlistboxEx& levelList, QWidget* owner)
    : DrawScreen(program, owner, "LevelDrawScreen", QString::fromUtf8("等级抽奖"),
                 QString::fromUtf8("抽奖马上开始！祝您抽上大奖！"), &layoutLevelDrawScreen),
      m_levelTitle(makeLevelTitle(this)),
      m_draw(program, LevelDrawControls{this, m_startPicture, m_results, m_status, m_timer})
{
    LevelDrawState& draw = m_program.levelDraw;
    const std::string& folder = m_program.programFolder;

    loadBackground();
    colourLabels();
    registerStatusHotkey();
    draw.drawMode = "等级抽奖";
    // Must come before the level title and showAsOpened, which show levelName and winnersPerDraw.
    takeLevel(levelList);
    draw.displayColumn = readSetting(folder, "kjxsfs");
    m_title->setText(QString::fromStdString(readSetting(folder, "name")));
    m_subtitle->setText(QString::fromStdString(readSetting(folder, "fname")));
    m_levelTitle->setText(QString::fromStdString(draw.levelName));
    m_draw.showAsOpened();
    fillScreen();
    applyOnTop();
    applyExitButtonSwitch();
    loadQrPicture();

    // Reacts on the button going down, not on its release.
    connect(m_startPicture, &PictureEx::leftButtonDown, this, &LevelDrawScreen::pressStartPicture);
    connect(m_timer, &Timer::tick, this, &LevelDrawScreen::rollLevelNames);
}

// Columns 1 to 4 of the selected row are the level's id, name, winners per draw and rounds bound.
// The roll limit follows from the winners per draw: 200 gives "143", 20 gives "20".
void LevelDrawScreen::takeLevel(const SuperlistboxEx& levelList)
{
    LevelDrawState& draw = m_program.levelDraw;
    draw.levelId = levelList.cellString(levelList.selection(), 1);
    draw.levelName = levelList.cellString(levelList.selection(), 2);
    draw.winnersPerDraw = levelList.cellString(levelList.selection(), 3);
    draw.rollLimit = rollLimitFor(draw.winnersPerDraw);
    draw.roundsBound = toRounds(levelList.cellString(levelList.selection(), 4));
}

void LevelDrawScreen::toggleLevelDraw()
{
    runTrigger();
}

void LevelDrawScreen::rollLevelNames()
{
    m_draw.rollLevelNames();
}

void LevelDrawScreen::toggleDraw()
{
    m_draw.toggleLevelDraw();
}

void LevelDrawScreen::pressStartPicture()
{
    runTrigger();
}

} // namespace sortivo

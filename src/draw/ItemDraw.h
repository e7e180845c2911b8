#pragma once
// The item draw: one prize (or none) from the prize stock per draw, fixed when the draw starts, written
// when the roll stops. Works on the item draw screen's controls, handed over as ItemDrawControls.

#include <optional>
#include <string>

class QWidget;

namespace sortivo
{

struct Program;
class RuntimeRandom;
class PictureEx;
class LabelEx;
class EditboxEx;
class SuperlistboxEx;
class Timer;
struct ReadResult;

// The prize id of a draw that gives no prize; no prize row carries it.
inline constexpr const char* noPrizeMarker = "333333333";

inline constexpr const char* itemStockQuery =
    "select id,name,数量,抽中概率,状态,累计 from jiangpin_lb where 状态='0' and "
    "数量!=0 order by 抽中概率 asc";
inline constexpr const char* itemRollingQuery =
    "select id,name from jiangpin_lb where 状态='0' and 数量!=0 order by RANDOM() limit 1";
inline constexpr const char* itemTallyQuery =
    "select id,name,累计 from jiangpin_lb where 状态='0' order by 抽中概率 asc";

// The draw's random value R in 1..1000: a clock seeding, five numbers that make a second seed, then the
// first number after that seeding.
int drawRandomValue(RuntimeRandom& random);

// Whether a prize of this probability text (percent) wins against R: its weight is about ten times the
// percentage, and R must lie below it by more than the comparison margin.
bool prizeWins(int randomValue, const std::string& probability);

struct PrizePick {
    std::string prizeId = noPrizeMarker;
    std::string stockUpdate; // empty when no prize is won
    int failureCode = 0;     // the stock could not be read (a lock held elsewhere): nothing is picked
};

// Walks the prizes in stock in ascending probability with the same R; the first that wins is taken.
// Nothing when no prize is in stock. Leaves the shared record set closed.
std::optional<PrizePick> pickPrize(Program& program, int randomValue);

// The controls of the item draw screen the draw reads and writes; screen owns the boxes.
struct ItemDrawControls {
    QWidget* screen = nullptr;
    PictureEx* startPicture = nullptr; // its tag is the draw state: "1" idle, "2" rolling
    LabelEx* numberCaption = nullptr;
    EditboxEx* numberEdit = nullptr;
    LabelEx* results = nullptr;
    SuperlistboxEx* tally = nullptr;
    Timer* timer = nullptr;
};

class ItemDraw
{
public:
    ItemDraw(Program& program, const ItemDrawControls& controls);

    // Starts a draw when idle, stops it when rolling. A call made while a toggle is still running (it
    // handles pending events on its way) is ignored.
    void toggleItemDraw();
    // One timer tick: a prize name on odd ticks, an empty label on even ones; the 41st stops the draw.
    void rollItemNames();
    // Rebuilds the tally list: every enabled prize with how often it has been won.
    void showPrizeTally();
    // The start picture, the draw-number entry and the label as the screen opens, the switch and the
    // waiting text read now: the screen's opening shows them so, and so does a stop that recorded nothing.
    void showAsOpened();

private:
    void start();
    void stop();
    // Shows the start picture, and the number entry when draw numbers are in use (hides it otherwise).
    void showStartControls();
    void playResultMusic();
    // The tally list rebuilt; a read that fails leaves it as it is.
    ReadResult rebuildTally();

    Program& m_program;
    ItemDrawControls m_controls;
    bool m_toggling = false;
};

} // namespace sortivo

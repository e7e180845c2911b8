#pragma once
// The level draw: the winners of one award level, fixed the moment the draw starts (reserved participants
// first, then a random choice among the unreserved), written in one transaction when the roll stops.
// Between the two, names roll on screen; the rolling display decides nothing.

#include "draw/RollPool.h"

#include <string>

class QWidget;

namespace sortivo
{

struct Program;
class PictureEx;
class LabelEx;
class Timer;

// "143" when the level's number of winners per draw is above 143, else that number's text.
std::string rollLimitFor(const std::string& winnersPerDraw);

// The controls of the level draw screen the draw reads and writes; screen owns the boxes.
struct LevelDrawControls {
    QWidget* screen = nullptr;
    PictureEx* startPicture = nullptr; // its tag is the draw state: "1" idle, "2" rolling
    LabelEx* results = nullptr;
    LabelEx* status = nullptr;
    Timer* timer = nullptr;
};

class LevelDraw
{
public:
    LevelDraw(Program& program, const LevelDrawControls& controls);

    // Starts a draw when idle, stops it when rolling; any other state does nothing.
    void toggleLevelDraw();
    // One timer tick: a fresh random selection of eligible names, read by id from the ids whose read the
    // start began. A tick before those are read, or one that meets a lock, keeps the names on screen.
    void rollLevelNames();
    // The start picture, the status line and the label as the screen opens on its level: the screen's
    // opening shows them so, and so does a stop that recorded nothing.
    void showAsOpened();

private:
    void start();
    void stop();
    // After a stop that recorded nothing: the screen as it opened, quiet, ready for another draw.
    void backToIdle();

    Program& m_program;
    LevelDrawControls m_controls;
    RollPool m_roll;
};

} // namespace sortivo

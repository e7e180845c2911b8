#pragma once
// The full-screen window on which one award level is drawn in front of the audience.

#include "draw/DrawScreen.h"
#include "draw/LevelDraw.h"

namespace sortivo
{

class SuperlistboxEx;

class LevelDrawScreen : public DrawScreen
{
    Q_OBJECT
public:
    // Takes the level from the selected row of the main window's award-level list.
    LevelDrawScreen(Program& program, const SuperlistboxEx& levelList, QWidget* owner);

    void toggleLevelDraw();
    void rollLevelNames();

protected:
    void toggleDraw() override;

private:
    void takeLevel(const SuperlistboxEx& levelList);
    void pressStartPicture();

    LabelEx* m_levelTitle;
    LevelDraw m_draw;
};

} // namespace sortivo

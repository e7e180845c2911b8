#include "draw/LevelDrawScreen.h"

#include "common/Program.h"

namespace sortivo
{

LevelDrawScreen::LevelDrawScreen(Program& program, const SuperlistboxEx& levelList, QWidget* owner)
    : QDialog(owner), m_program(program)
{
    (void)levelList;
    setObjectName("LevelDrawScreen");
}

LevelDrawScreen::~LevelDrawScreen() = default;

} // namespace sortivo

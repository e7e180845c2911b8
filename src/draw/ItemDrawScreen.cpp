#include "draw/ItemDrawScreen.h"

#include "common/Program.h"

namespace sortivo
{

ItemDrawScreen::ItemDrawScreen(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    setObjectName("ItemDrawScreen");
}

ItemDrawScreen::~ItemDrawScreen() = default;

} // namespace sortivo

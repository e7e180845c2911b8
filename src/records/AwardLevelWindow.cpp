#include "records/AwardLevelWindow.h"

#include "common/Program.h"

namespace sortivo
{

AwardLevelWindow::AwardLevelWindow(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    setObjectName("AwardLevelWindow");
}

} // namespace sortivo

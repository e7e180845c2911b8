#include "records/WinnersWindow.h"

#include "common/Program.h"

namespace sortivo
{

WinnersWindow::WinnersWindow(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    setObjectName("WinnersWindow");
}

} // namespace sortivo

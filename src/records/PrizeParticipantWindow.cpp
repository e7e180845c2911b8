#include "records/PrizeParticipantWindow.h"

#include "common/Program.h"

namespace sortivo
{

PrizeParticipantWindow::PrizeParticipantWindow(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    setObjectName("PrizeParticipantWindow");
}

} // namespace sortivo

namespace sortivo
{

void PrizeParticipantWindow::loadPrizeWarehouse() {}

} // namespace sortivo

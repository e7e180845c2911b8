#include "records/PrizeForm.h"

#include "common/Program.h"
#include "records/PrizeParticipantWindow.h"

namespace sortivo
{

PrizeForm::PrizeForm(Program& program, PrizeParticipantWindow& opener) : QDialog(&opener), m_program(program)
{
    setObjectName("PrizeForm");
}

} // namespace sortivo

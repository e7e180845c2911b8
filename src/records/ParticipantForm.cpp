#include "records/ParticipantForm.h"

#include "common/Program.h"
#include "records/PrizeParticipantWindow.h"

namespace sortivo
{

ParticipantForm::ParticipantForm(Program& program, PrizeParticipantWindow& opener)
    : QDialog(&opener), m_program(program)
{
    setObjectName("ParticipantForm");
}

} // namespace sortivo

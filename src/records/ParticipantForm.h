#pragma once
// Adds or modifies one participant with an optional must-win reservation; batch and import.

#include <QDialog>

namespace sortivo
{

struct Program;
class PrizeParticipantWindow;

class ParticipantForm : public QDialog
{
    Q_OBJECT
public:
    ParticipantForm(Program& program, PrizeParticipantWindow& opener);

private:
    Program& m_program;
};

} // namespace sortivo

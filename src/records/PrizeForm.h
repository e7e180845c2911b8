#pragma once
// Adds or modifies one prize of the stock; opened from the prize list.

#include <QDialog>

namespace sortivo
{

struct Program;
class PrizeParticipantWindow;

class PrizeForm : public QDialog
{
    Q_OBJECT
public:
    PrizeForm(Program& program, PrizeParticipantWindow& opener);

private:
    Program& m_program;
};

} // namespace sortivo

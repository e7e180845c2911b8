#pragma once
// The participant roster and the prize stock in one list, switched by mode.

#include <QDialog>

namespace sortivo
{

struct Program;

class PrizeParticipantWindow : public QDialog
{
    Q_OBJECT
public:
    PrizeParticipantWindow(Program& program, QWidget* owner);

    // Reloads the prize list; the prize form calls it after each successful save.
    void loadPrizeWarehouse();

private:
    Program& m_program;
};

} // namespace sortivo

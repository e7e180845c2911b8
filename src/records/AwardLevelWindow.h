#pragma once
// The operator's window on the award levels: list, add, modify, delete.

#include <QDialog>

namespace sortivo
{

struct Program;

class AwardLevelWindow : public QDialog
{
    Q_OBJECT
public:
    AwardLevelWindow(Program& program, QWidget* owner);

private:
    Program& m_program;
};

} // namespace sortivo

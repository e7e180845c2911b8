#pragma once
// The full-screen window on which one award level is drawn in front of the audience.

#include <QDialog>

namespace sortivo
{

struct Program;
class SuperlistboxEx;

class LevelDrawScreen : public QDialog
{
    Q_OBJECT
public:
    // Takes the level from the selected row of the main window's award-level list.
    LevelDrawScreen(Program& program, const SuperlistboxEx& levelList, QWidget* owner);
    ~LevelDrawScreen() override;

private:
    Program& m_program;
};

} // namespace sortivo

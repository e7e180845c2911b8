#pragma once
// The full-screen window on which prizes are drawn from the prize stock.

#include <QDialog>

namespace sortivo
{

struct Program;

class ItemDrawScreen : public QDialog
{
    Q_OBJECT
public:
    ItemDrawScreen(Program& program, QWidget* owner);
    ~ItemDrawScreen() override;

private:
    Program& m_program;
};

} // namespace sortivo

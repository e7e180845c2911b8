#pragma once
// The register of winners: unredeemed and redeemed lists, paged, searched, redeemed, exported.

#include <QDialog>

namespace sortivo
{

struct Program;

class WinnersWindow : public QDialog
{
    Q_OBJECT
public:
    WinnersWindow(Program& program, QWidget* owner);

private:
    Program& m_program;
};

} // namespace sortivo

#pragma once
// The full-screen window on which prizes are drawn from the prize stock.

#include "draw/DrawScreen.h"
#include "draw/ItemDraw.h"

namespace sortivo
{

class EditboxEx;
class SuperlistboxEx;

class ItemDrawScreen : public DrawScreen
{
    Q_OBJECT
public:
    ItemDrawScreen(Program& program, QWidget* owner);
    ~ItemDrawScreen() override;

    void toggleItemDraw();
    void rollItemNames();
    void showPrizeTally();

protected:
    void toggleDraw() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadResultTexts(); // what the label shows after a result, and for no prize
    void clickStartPicture();
    void placeFocus();

    LabelEx* m_numberCaption;
    EditboxEx* m_numberEdit;
    SuperlistboxEx* m_tally;
    ItemDraw m_draw;
};

} // namespace sortivo

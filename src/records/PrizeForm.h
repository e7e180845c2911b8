#pragma once
// Adds or modifies one prize of the stock; opened from the prize list.
//
// The form has no mode of its own: it reads the opener's radio buttons `单选框_增加` and `单选框_修改`
// and the opener's list `超级列表框EX1` (the prize columns, id in column 1), found by their names.

#include <QDialog>
#include <functional>
#include <string>

namespace sortivo
{

struct Program;
class EditboxEx;
class LabelEx;
class PrizeParticipantWindow;
class RadiobuttonsEx;
class SuperlistboxEx;

class PrizeForm : public QDialog
{
    Q_OBJECT
public:
    // Reloads the opener's prize warehouse after each successful save.
    PrizeForm(Program& program, PrizeParticipantWindow& opener);
    // Any opener that holds the two radio buttons and the prize list; reloadPrizes runs after each
    // successful save.
    PrizeForm(Program& program, QWidget& opener, std::function<void()> reloadPrizes);

    void showProbabilityTotal();
    void savePrize();
    void closePrizeForm();

private:
    void createControls();
    void initPrizeForm();
    bool addMode() const;
    RadiobuttonsEx* openerButton(const char* name) const;
    SuperlistboxEx* prizeList() const;
    // The id the update addresses: the list's selected prize, or else the one the form opened on.
    std::string prizeIdToModify() const;
    std::string saveStatement(bool adding, const std::string& prizeId) const;
    void emptyBoxes();

    Program& m_program;
    QWidget& m_opener;
    std::function<void()> m_reloadPrizes;
    std::string m_openedPrizeId;

    EditboxEx* m_name = nullptr;
    EditboxEx* m_specification = nullptr;
    EditboxEx* m_unit = nullptr;
    EditboxEx* m_quantity = nullptr;
    EditboxEx* m_probability = nullptr;
    LabelEx* m_total = nullptr;
    EditboxEx* m_description = nullptr;
};

} // namespace sortivo

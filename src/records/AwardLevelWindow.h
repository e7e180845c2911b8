#pragma once
// The operator's window on the award levels: list, add, modify, delete.

#include <QDialog>
#include <string>

namespace sortivo
{

struct Program;
class EditboxEx;
class LabelEx;
class RadiobuttonsEx;
class SuperlistboxEx;

class AwardLevelWindow : public QDialog
{
    Q_OBJECT
public:
    AwardLevelWindow(Program& program, QWidget* owner);

    // Reloads the list of levels; false, with the read failure shown and the list as it was, when the
    // levels cannot be read.
    bool fillAwardLevelTable();
    void showAwardLevelNeeds();
    void copyAwardLevelRow();
    void saveAwardLevel();
    void deleteAwardLevel();
    void closeAwardLevelWindow();

private:
    void createControls();
    void initAwardLevelWindow();
    void buildAwardLevelColumns();
    // The warning that refuses a save, or empty when the input may be written.
    std::string saveRefusal() const;
    std::string saveStatement() const;

    Program& m_program;
    RadiobuttonsEx* m_addMode = nullptr;
    RadiobuttonsEx* m_modifyMode = nullptr;
    LabelEx* m_needs = nullptr;
    EditboxEx* m_remark = nullptr;
    SuperlistboxEx* m_list = nullptr;
    EditboxEx* m_name = nullptr;
    EditboxEx* m_winners = nullptr;
    EditboxEx* m_rounds = nullptr;
    EditboxEx* m_prize = nullptr;
};

} // namespace sortivo

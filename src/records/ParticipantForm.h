#pragma once
// Adds or modifies one participant with an optional must-win reservation; in batch mode generates a run
// of codes or imports a roster file. The form has no mode of its own: it reads the opener's radio buttons
// and, to modify, the opener's selected list row.

#include <QDialog>
#include <string>

namespace sortivo
{

struct Program;
class PrizeParticipantWindow;
class WindowEx;
class LabelEx;
class EditboxEx;
class ComboboxEx;
class ChoiceboxEx;
class SuperbuttonEx;

class ParticipantForm : public QDialog
{
    Q_OBJECT
public:
    ParticipantForm(Program& program, PrizeParticipantWindow& opener);

    void initParticipantForm();
    void fillMustWinLevels();
    void checkMustWinQuota();
    void saveParticipant();
    void toggleBatchMode();
    void closeParticipantForm();
    void generateParticipantBatch();
    void importParticipantText();

private:
    void createControls();
    void showMustWinControls(bool shown);
    bool openerAdds() const;
    bool openerModifies() const;
    int selectedRow() const;
    std::string selectedCell(int column) const;
    // The level box's item of the participant being modified; 0 when none matches.
    int reservedLevelIndex();
    // The level's renshu and lunshu into the program-wide picked values (empty when there is no such level).
    void loadPickedLevel(const std::string& levelId);
    // The refusal text for the must-win rounds of a chosen level, empty when they are accepted.
    std::string roundsRefusal() const;
    void refuse(const std::string& text);
    // Whether the level's reservations, not counting excludedId, have reached renshu.
    bool levelFull(const std::string& levelId, const std::string& renshu, const std::string& excludedId);
    // The quota refusal: the level box back on the empty item and the must-win rounds on "0".
    void refuseFullLevel();

    Program& m_program;
    QWidget& m_opener;
    WindowEx* m_frame = nullptr;
    ChoiceboxEx* m_batchSwitch = nullptr;
    SuperbuttonEx* m_import = nullptr;
    SuperbuttonEx* m_save = nullptr;
    SuperbuttonEx* m_batch = nullptr;
    LabelEx* m_batchHint = nullptr;
    LabelEx* m_nameCaption = nullptr;
    EditboxEx* m_name = nullptr;
    LabelEx* m_codeCaption = nullptr;
    EditboxEx* m_code = nullptr;
    LabelEx* m_levelCaption = nullptr;
    ComboboxEx* m_level = nullptr;
    LabelEx* m_roundsCaption = nullptr;
    EditboxEx* m_rounds = nullptr;
};

} // namespace sortivo

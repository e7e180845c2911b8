#pragma once
// Adds or modifies one participant with an optional must-win reservation; in batch mode generates a run
// of codes or imports a roster file. The form has no mode of its own: it reads the opener's radio buttons
// and, to modify, the opener's selected list row.

#include <QDialog>
#include <string>

namespace sortivo
{

struct Program;
struct ReadResult;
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
    // Fills the level box; a read that fails leaves only the empty item.
    ReadResult fillMustWinLevels();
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
    // Modify mode: the level box on the participant's stored reservation and that level's renshu and
    // lunshu as the picked values; the read that failed, if any.
    ReadResult showReservedLevel();
    struct LevelValues {
        std::string renshu;
        std::string lunshu;
    };
    // The level's renshu and lunshu (empty when there is no such level).
    ReadResult readLevel(const std::string& levelId, LevelValues& level);
    // The refusal text for the must-win rounds of a chosen level, empty when they are accepted.
    std::string roundsRefusal() const;
    void refuse(const std::string& text);
    // The level's reservations, not counting excludedId: their number as the rows read.
    ReadResult readReservations(const std::string& levelId, const std::string& excludedId);
    // The quota refusal: the level box back on the empty item and the must-win rounds on "0".
    void refuseFullLevel();
    // Makes the level box's item current; a pick that cannot be checked goes back to it.
    void showLevel(int index);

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
    int m_shownLevel = 0;     // the level box's item before the operator's pick
    int m_openingFailure = 0; // SQLite code of a read that failed at opening; the save is refused then
};

} // namespace sortivo

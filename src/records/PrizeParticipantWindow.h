#pragma once
// The participant roster and the prize stock in one list. The frame title is the mode: "人员列表"
// (participants, paged 50 rows at a time) or "奖品仓库" (prizes, loaded whole).

#include <QDialog>
#include <functional>
#include <string>

namespace sortivo
{

struct Program;
class WindowEx;
class LabelEx;
class EditboxEx;
class SuperbuttonEx;
class RadiobuttonsEx;
class SuperlistboxEx;

inline constexpr const char* participantsModeTitle = "人员列表";
inline constexpr const char* prizeModeTitle = "奖品仓库";

class PrizeParticipantWindow : public QDialog
{
    Q_OBJECT
public:
    PrizeParticipantWindow(Program& program, QWidget* owner);
    ~PrizeParticipantWindow() override;

    // Lists. Each reads its rows before it touches the list: a read that fails (a lock held by another
    // program) shows the read-failure box and keeps the mode, the rows, the count and the paging shown.
    // Makes sql the current participant query and shows its first page; false when it cannot be read.
    bool loadParticipantList(const std::string& sql);
    void loadMoreParticipants(int scrollPosition);
    void showParticipants();
    // Reloads the prize list; the prize form calls it after each successful save.
    void loadPrizeWarehouse();
    // Shows every prize of sql, with the count and the probability total at multiplier; false when it
    // cannot be read.
    bool fillPrizeList(const std::string& sql, int multiplier);
    void searchList();

    // Actions on the selected row or the whole table of the current mode.
    void enableSelected();
    void disableSelected();
    void deleteSelected();
    void cancelMustWin();
    void clearListData();
    void resetListData();
    void openAddForm();
    void openModifyForm();

    bool inParticipantsMode() const;

private:
    void createControls();
    void connectControls();
    void searchOnEnter(int virtualKey, int downUp);
    void buildParticipantColumns();
    void buildPrizeColumns();

    // Enable and disable: the state cell of the selected row.
    void setSelectedState(const char* state, const char* stateText);
    // Runs one change; afterCommit changes the list after the commit and before the success box.
    bool runChange(const std::string& sql, const std::function<void()>& afterCommit);
    bool confirmed(const char* text);
    std::string selectedId() const;
    void openForm();

    Program& m_program;
    WindowEx* m_frame = nullptr;
    LabelEx* m_searchCaption = nullptr;
    EditboxEx* m_search = nullptr;
    LabelEx* m_count = nullptr;
    SuperbuttonEx* m_cancelMustWin = nullptr;
    RadiobuttonsEx* m_add = nullptr;
    RadiobuttonsEx* m_modify = nullptr;
    SuperlistboxEx* m_list = nullptr;
    int m_prizeMultiplier = 0;
};

} // namespace sortivo

// The buttons of PrizeParticipantWindow that change records or open a form. Each works on the table
// of the window's current mode; single-row actions address the selected row by its id in column 1.

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/SuperlistboxEx.h"
#include "records/ParticipantForm.h"
#include "records/PrizeForm.h"
#include "records/PrizeParticipantWindow.h"

namespace sortivo
{

namespace
{

constexpr int participantStateColumn = 6;
constexpr int prizeStateColumn = 7;

} // namespace

std::string PrizeParticipantWindow::selectedId() const
{
    return sqlQuote(m_list->cellString(m_list->selection(), 1));
}

bool PrizeParticipantWindow::confirmed(const char* text)
{
    return showBox(m_program, boxes::confirm(text), this) == 1;
}

bool PrizeParticipantWindow::runChange(const std::string& sql, const std::function<void()>& afterCommit)
{
    const WriteResult result = writeChange(m_program.db, sql);
    if (!result.ok) {
        showBox(m_program, boxes::failure(result.errorCode, result.errorMessage), this);
        return false;
    }
    if (afterCommit)
        afterCommit();
    showBox(m_program, boxes::success(), this);
    return true;
}

void PrizeParticipantWindow::setSelectedState(const char* state, const char* stateText)
{
    const int row = m_list->selection();
    if (row == 0)
        return;
    const bool participants = inParticipantsMode();
    const std::string table = participants ? "choujiang_lb" : "jiangpin_lb";
    const int column = participants ? participantStateColumn : prizeStateColumn;
    runChange("update " + table + " set 状态='" + state + "' where id='" + selectedId() + "'",
              [this, row, column, stateText] { m_list->setCellText(row, column, stateText, true); });
}

void PrizeParticipantWindow::enableSelected()
{
    setSelectedState("0", "正常");
}

void PrizeParticipantWindow::disableSelected()
{
    setSelectedState("1", "禁用");
}

void PrizeParticipantWindow::deleteSelected()
{
    const int row = m_list->selection();
    if (row == 0)
        return;
    const std::string table = inParticipantsMode() ? "choujiang_lb" : "jiangpin_lb";
    const std::string sql = "delete from " + table + " where id='" + selectedId() + "'";
    if (!confirmed("\r\n\r\n是否要删除当前选择的！"))
        return;
    // The count label and the paging total stay: the next slice still starts at the loaded row count,
    // which is where the rows after the deleted one now begin.
    runChange(sql, [this, row] {
        m_list->removeRow(row);
        m_list->repaint(); // the scroll range shrinks now, so the end of the list is where paging expects it
    });
}

void PrizeParticipantWindow::cancelMustWin()
{
    const int row = m_list->selection();
    if (row == 0 || !inParticipantsMode())
        return;
    runChange("update choujiang_lb set 必中待定='0',必中轮数='0' where id='" + selectedId() + "'", [this, row] {
        m_list->setCellText(row, 4, "0", true);
        m_list->setCellText(row, 5, "0", true);
    });
}

void PrizeParticipantWindow::clearListData()
{
    const bool participants = inParticipantsMode();
    const char* sql = participants ? "delete from choujiang_lb" : "delete from jiangpin_lb";
    if (!confirmed("\r\n\r\n清空后,所有抽奖数据将被删除！"))
        return;
    if (!writeWithBoxes(m_program, sql, WriteBoxes::Standard, this))
        return;
    if (participants) {
        // The current query, now empty: the layout is rebuilt with no rows and a count of 0.
        loadParticipantList(m_program.participantsPaging.currentQuery);
    } else {
        loadPrizeWarehouse();
    }
}

void PrizeParticipantWindow::resetListData()
{
    const bool participants = inParticipantsMode();
    const char* sql = participants ? "update choujiang_lb set 奖项='0',轮数='0'"
                                   : "update jiangpin_lb set 数量='0',状态='0',累计='0'";
    if (!confirmed("\r\n\r\n初始化后,所有抽奖数据将被重置！"))
        return;
    if (!writeWithBoxes(m_program, sql, WriteBoxes::Standard, this))
        return;
    if (participants)
        showParticipants();
    else
        loadPrizeWarehouse();
}

void PrizeParticipantWindow::openForm()
{
    if (inParticipantsMode()) {
        ParticipantForm form(m_program, *this);
        m_program.services.windows->loadWindow(&form, this);
    } else {
        PrizeForm form(m_program, *this);
        m_program.services.windows->loadWindow(&form, this);
    }
}

void PrizeParticipantWindow::openAddForm()
{
    m_add->setChecked(true);
    if (m_add->isChecked())
        openForm();
}

void PrizeParticipantWindow::openModifyForm()
{
    m_modify->setChecked(true);
    if (m_modify->isChecked() && m_list->selection() != 0) {
        openForm();
        return;
    }
    showBox(m_program, boxes::warning("\r\n\r\n请选中需要修改的信息！"), this);
}

} // namespace sortivo

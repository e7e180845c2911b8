// The actions of the winners window on the register: cancel or restore a win, redeem it, clear it all.

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "platform/Keys.h"
#include "platform/kit/SuperlistboxEx.h"
#include "records/WinnersWindow.h"

#include <sqlite3.h>

namespace sortivo
{

namespace
{

// Columns of the winners list, numbered from 1 as forEachWinnerCell emits them: the id is cell 1,
// and the cancelled state, shown as 取消 or 正常, is cell 10.
constexpr int idColumn = 1;
constexpr int stateColumn = 10;

// The write pattern for a change of one result row. An UPDATE that matches no row succeeds in the
// database, yet nothing was changed: that is reported with the failure box, never as a success.
bool writeResultRow(Program& program, const std::string& sql, const BoxSpec& failureBox, QWidget* owner)
{
    const WriteResult result = writeChange(program.db, sql);
    // sqlite3_changes counts the rows of the connection's latest statement, so it is read right
    // after writeChange, before any other statement runs on that handle.
    if (result.ok && sqlite3_changes(program.db.handle()) > 0) {
        showBox(program, boxes::success(), owner);
        return true;
    }
    showBox(program, failureBox, owner);
    return false;
}

} // namespace

void WinnersWindow::toggleWinnerCancelled()
{
    if (refusedUnreadList())
        return;
    const int row = m_list->selection();
    if (row == 0) {
        showBox(m_program, boxes::notice("\r\n\r\n还未选中用户！"), this);
        return;
    }
    if (mode() != unredeemedMode) {
        showBox(m_program, boxes::notice("\r\n\r\n请返回未兑奖用户列表后,在进行设置!"), this);
        return;
    }
    if (showBox(m_program, boxes::confirm("\r\n\r\n是否要设置该用户！"), this) != 1)
        return;

    // A toggle: a row shown as 取消 is written back as '0', and any other as '1'. The list is
    // reloaded only on success, so the cell shows the stored state.
    const std::string state = m_list->cellString(row, stateColumn) == "取消" ? "0" : "1";
    const std::string sql = "update lb_zhongjiang set 中奖后状态='" + state + "' where id='" +
                            sqlQuote(m_list->cellString(row, idColumn)) + "'";
    if (writeResultRow(m_program, sql, boxes::cancelFailure(), this))
        loadWinnersList();
}

void WinnersWindow::redeemWinner()
{
    if (refusedUnreadList())
        return;
    const int row = m_list->selection();
    if (row == 0) {
        showBox(m_program, boxes::notice("\r\n\r\n还未选中要兑奖的用户！"), this);
        return;
    }
    if (mode() != unredeemedMode) {
        showBox(m_program, boxes::notice("\r\n\r\n请返回未兑奖用户列表后,在进行兑奖!"), this);
        return;
    }
    if (m_list->cellString(row, stateColumn) == "取消") {
        showBox(m_program, boxes::notice("\r\n\r\n该用户已经被取消兑奖!"), this);
        return;
    }
    if (showBox(m_program, boxes::confirm("\r\n\r\n是否要兑现该奖项！"), this) != 1)
        return;

    // The where clause repeats the checks against the stored row. If the row was cancelled or
    // already redeemed since the list was loaded, no row changes and the redeem failure box shows.
    const std::string sql =
        "update lb_zhongjiang set 兑奖状态='1',兑奖时间='" + dateTimeText(*m_program.services.clock) +
        "' where 中奖后状态='0' and 兑奖状态='0' and id='" + sqlQuote(m_list->cellString(row, idColumn)) + "'";
    if (writeResultRow(m_program, sql, boxes::redeemFailure(), this))
        loadWinnersList();
}

void WinnersWindow::clearWinners()
{
    if (refusedUnreadList())
        return;
    if (showBox(m_program, boxes::confirm("\r\n\r\n初始化后,所有抽奖数据将被重置！"), this) != 1)
        return;
    // Deletes every row of the register, whatever the current mode; the list is reloaded only when
    // the write succeeded.
    if (writeWithBoxes(m_program, "delete from lb_zhongjiang", WriteBoxes::Standard, this))
        loadWinnersList();
}

void WinnersWindow::listKeyEvent(int virtualKey, int downUp)
{
    // Only a key-down of Return with a selected row redeems; redeemWinner still applies its mode,
    // cancelled-state and confirmation checks.
    if (virtualKey == vk::Return && downUp == 0 && m_list->selection() != 0)
        redeemWinner();
}

void WinnersWindow::listDoubleClicked()
{
    if (m_list->selection() != 0)
        redeemWinner();
}

} // namespace sortivo

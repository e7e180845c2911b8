/*
 * Tests the row actions of the prize/participant window in its two modes, the roster (人员列表) and
 * the prize store (奖品仓库). The fixture constructor seeds 60 participants, one prize level, must-win
 * reservations on ids 1 and 2, a multiplier, two prizes and one winners-register row, so every
 * test starts from the same data. Each test opens the window, switches mode when needed, selects
 * rows, clicks buttons by object name and checks the database, the list cells and the boxes
 * recorded by the fake. Confirmations are steered with setNextAnswer: an answer of 2 leaves the
 * data as it was, while the unset answer goes ahead.
 */
#include "platform/kit/Buttons.h"
#include "records/PrizeParticipantFixture.h"

namespace sortivo::test
{
namespace
{

using Texts = std::vector<std::string>;

class PrizeParticipantActionsTest : public PrizeParticipantFixture
{
protected:
    PrizeParticipantActionsTest()
    {
        addParticipants(60);
        folder.execSql("INSERT INTO jiangxiang(jiangxiang, renshu, lunshu) VALUES ('一等奖', 3, 2)");
        // Ids 1 and 2 get reservation 1, must-win round 2, current round 3 and level 1. The reset
        // test's sum of rounds, 6, comes from these two rows.
        folder.execSql("UPDATE choujiang_lb SET 必中待定 = 1, 必中轮数 = 2, 轮数 = 3, 奖项 = 1 WHERE id <= 2");
        setMultiplier("100");
        addPrize("音箱", "10", "4");
        addPrize("保温杯", "20", "9");
        // One winners-register row, which the clear test checks is left alone.
        folder.execSql("INSERT INTO lb_zhongjiang(yh_id, 奖项, 轮数) VALUES (1, 1, 1)");
    }

    // The window opens on the roster, so any mode other than 奖品仓库 needs no click.
    void openIn(const char* mode)
    {
        open();
        if (std::string(mode) == "奖品仓库")
            click("超级按钮_奖品仓库");
    }
    std::string db(const std::string& sql) { return folder.query(sql); }
    // Texts of every box shown so far, in the order they appeared.
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> out;
        for (const auto& box : fakes.messageBox.shown)
            out.push_back(box.text);
        return out;
    }
};

TEST_F(PrizeParticipantActionsTest, RowActionsWithoutASelectionDoNothing)
{
    for (const char* mode : {"人员列表", "奖品仓库"}) {
        SCOPED_TRACE(mode);
        openIn(mode);
        // Snapshots id, state and reservation of both tables so that any write by the buttons
        // would change the string.
        const std::string before = db("SELECT group_concat(id || 状态 || 必中待定) FROM choujiang_lb") +
                                   db("SELECT group_concat(id || 状态) FROM jiangpin_lb");
        const int rows = list()->rowCount();
        // Enable, disable, delete and cancel must-win; with no row selected none of them may show
        // a box or touch the data.
        for (const char* button : {"超级按钮EX2", "超级按钮EX8", "超级按钮EX5", "超级按钮EX9"})
            click(button);
        EXPECT_TRUE(fakes.messageBox.shown.empty());
        EXPECT_EQ(list()->rowCount(), rows);
        EXPECT_EQ(db("SELECT group_concat(id || 状态 || 必中待定) FROM choujiang_lb") +
                      db("SELECT group_concat(id || 状态) FROM jiangpin_lb"),
                  before);
    }
}

TEST_F(PrizeParticipantActionsTest, EnableAndDisableWriteTheStateOfTheSelectedRowInItsMode)
{
    struct Case {
        const char* mode;
        const char* button;
        const char* table;
        int stateColumn;
        const char* state;
        const char* shown;
    };
    const Case cases[] = {
        {"人员列表", "超级按钮EX8", "choujiang_lb", 6, "1", "禁用"},
        {"人员列表", "超级按钮EX2", "choujiang_lb", 6, "0", "正常"},
        {"奖品仓库", "超级按钮EX8", "jiangpin_lb", 7, "1", "禁用"},
        {"奖品仓库", "超级按钮EX2", "jiangpin_lb", 7, "0", "正常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + c.button);
        // Sets every row to the opposite state first, so afterwards only the row the button wrote
        // matches the target state.
        folder.execSql(std::string("UPDATE ") + c.table + " SET 状态 = '" + (c.state[0] == '1' ? "0" : "1") + "'");
        openIn(c.mode);
        list()->setSelection(2);
        // Column 1 holds the record id, which the query below must return alone.
        const std::string id = list()->cellString(2, 1);
        std::string cellWhenBoxShows;
        fakes.messageBox.onShow = [&](const MessageBoxRequest&) {
            // Captures the state cell while the success box is showing, proving the cell is
            // updated before the box.
            cellWhenBoxShows = list()->cellString(2, c.stateColumn);
        };
        fakes.messageBox.shown.clear();
        click(c.button);

        EXPECT_EQ(db(std::string("SELECT group_concat(id || ':' || 状态) FROM ") + c.table + " WHERE 状态 = '" +
                     c.state + "'"),
                  id + ":" + c.state)
            << "only the selected row";
        EXPECT_EQ(cellWhenBoxShows, c.shown) << "the cell changes before the success box";
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].title, "提醒 :");
        EXPECT_EQ(fakes.messageBox.shown[0].text, "\r\n\r\n操作成功！");
        EXPECT_EQ(fakes.messageBox.shown[0].owner, window.get());
    }
}

TEST_F(PrizeParticipantActionsTest, AFailedWriteShowsTheDatabaseErrorAndKeepsTheList)
{
    // The trigger aborts every update of the prize table, so the disable click fails.
    folder.execSql("CREATE TRIGGER keep BEFORE UPDATE ON jiangpin_lb BEGIN SELECT RAISE(ABORT, 'stock locked'); END");
    openIn("奖品仓库");
    list()->setSelection(1);
    click("超级按钮EX8");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "告警 :");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "\r\n\r\n操作失败！19stock locked");
    // Column 7 is the prize state, and it must still read 正常 after the failure.
    EXPECT_EQ(list()->cellString(1, 7), "正常");
    EXPECT_EQ(db("SELECT count(*) FROM jiangpin_lb WHERE 状态 = '1'"), "0");
}

TEST_F(PrizeParticipantActionsTest, DeleteAsksFirstAndPagingGoesOnWithoutSkippingARow)
{
    openIn("人员列表");
    list()->setSelection(10);
    // Declines the first confirmation, so nothing is deleted and all 50 loaded rows stay.
    fakes.messageBox.setNextAnswer(2);
    click("超级按钮EX5");
    EXPECT_EQ(boxTexts(), (Texts{"\r\n\r\n是否要删除当前选择的！"}));
    EXPECT_EQ(fakes.messageBox.shown[0].captions, (Texts{"确定", "取消"}));
    EXPECT_EQ(db("SELECT count(*) FROM choujiang_lb"), "60");
    EXPECT_EQ(list()->rowCount(), 50);

    click("超级按钮EX5");
    EXPECT_EQ(boxTexts().back(), "\r\n\r\n操作成功！");
    EXPECT_EQ(db("SELECT count(*) FROM choujiang_lb WHERE id = 10"), "0");
    EXPECT_EQ(list()->rowCount(), 49);
    // The deleted row is removed from the list in place, so row 10 now shows id 11.
    EXPECT_EQ(list()->cellString(10, 1), "11");
    EXPECT_EQ(countLabel(), "当前人数 60 人") << "the count is not changed by a delete";

    // After the delete, 59 rows remain. A next page starting at the 51st remaining row would begin
    // at id 52; the expected list requires id 51 and every later id to appear.
    scrollToEnd();
    Texts expected;
    for (int id = 1; id <= 60; ++id)
        if (id != 10)
            expected.push_back(std::to_string(id));
    EXPECT_EQ(ids(), expected);
}

TEST_F(PrizeParticipantActionsTest, DeleteInPrizeModeRemovesThePrize)
{
    openIn("奖品仓库");
    list()->setSelection(1);
    const std::string id = list()->cellString(1, 1);
    // No answer is set, so the delete goes ahead and the list is rebuilt from the table.
    click("超级按钮EX5");
    EXPECT_EQ(db("SELECT group_concat(name) FROM jiangpin_lb"), "保温杯");
    EXPECT_EQ(id, "1");
    EXPECT_EQ(column(2), (Texts{"保温杯"}));
}

TEST_F(PrizeParticipantActionsTest, CancelMustWinClearsTheReservationOfParticipantsOnly)
{
    openIn("人员列表");
    list()->setSelection(1);
    click("超级按钮EX9");
    // Reservation and must-win round are cleared on the selected row only, while its current round
    // 3 is kept.
    EXPECT_EQ(db("SELECT 必中待定 || ',' || 必中轮数 || ',' || 轮数 FROM choujiang_lb WHERE id = 1"), "0,0,3");
    EXPECT_EQ(db("SELECT 必中待定 FROM choujiang_lb WHERE id = 2"), "1");
    EXPECT_EQ(list()->cellString(1, 4), "0");
    EXPECT_EQ(list()->cellString(1, 5), "0");
    EXPECT_EQ(boxTexts(), (Texts{"\r\n\r\n操作成功！"}));

    click("超级按钮_奖品仓库");
    list()->setSelection(1);
    // In prize mode this button shows no box, and column 4 still holds the unit.
    click("超级按钮EX9");
    EXPECT_EQ(boxTexts().size(), 1u) << "nothing in prize mode";
    EXPECT_EQ(list()->cellString(1, 4), "个");
}

TEST_F(PrizeParticipantActionsTest, ClearEmptiesOnlyTheTableOfTheModeAfterConfirmation)
{
    openIn("人员列表");
    fakes.messageBox.setNextAnswer(2);
    click("超级按钮_清空数据");
    // Declined: the confirmation is shown but the roster keeps its 60 rows.
    EXPECT_EQ(boxTexts(), (Texts{"\r\n\r\n清空后,所有抽奖数据将被删除！"}));
    EXPECT_EQ(db("SELECT count(*) FROM choujiang_lb"), "60");

    click("超级按钮_清空数据");
    EXPECT_EQ(boxTexts().back(), "\r\n\r\n操作成功！");
    EXPECT_EQ(db("SELECT count(*) FROM choujiang_lb"), "0");
    EXPECT_EQ(list()->rowCount(), 0);
    // The emptied list keeps its column layout, 7 columns in the roster and 10 in the prize store.
    EXPECT_EQ(list()->columnCount(), 7);
    EXPECT_EQ(countLabel(), "当前人数 0 人");
    EXPECT_EQ(db("SELECT count(*) FROM jiangpin_lb"), "2");

    click("超级按钮_奖品仓库");
    click("超级按钮_清空数据");
    EXPECT_EQ(db("SELECT count(*) FROM jiangpin_lb"), "0");
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(list()->columnCount(), 10);
    EXPECT_EQ(countLabel(), "当前奖品 0 件\r\n中奖概率为:0%");
    EXPECT_EQ(db("SELECT count(*) FROM lb_zhongjiang"), "1") << "the winners register is not touched";
}

TEST_F(PrizeParticipantActionsTest, ResetZeroesTheCountersAndShowsTheWholeListAgain)
{
    folder.execSql("UPDATE choujiang_lb SET 状态 = '1' WHERE id = 2");
    openIn("人员列表");
    // The search narrows the roster to 9 participants, which the reset must drop.
    search("0000");
    ASSERT_EQ(countLabel(), "当前人数 9 人");
    fakes.messageBox.setNextAnswer(2);
    click("超级按钮_初始化");
    EXPECT_EQ(boxTexts(), (Texts{"\r\n\r\n初始化后,所有抽奖数据将被重置！"}));
    EXPECT_EQ(db("SELECT sum(轮数) FROM choujiang_lb"), "6");

    click("超级按钮_初始化");
    EXPECT_EQ(db("SELECT sum(轮数) + sum(奖项) FROM choujiang_lb"), "0");
    // Each value reads reservation, must-win round and state: "1:120" is reservation 1, round 2,
    // state 0, and id 2 keeps its disabled state 1.
    EXPECT_EQ(db("SELECT group_concat(id || ':' || 必中待定 || 必中轮数 || 状态) FROM choujiang_lb WHERE id <= 2"),
              "1:120,2:121")
        << "reservations and states are kept";
    EXPECT_EQ(countLabel(), "当前人数 60 人") << "the search is dropped";
    EXPECT_EQ(list()->cellString(1, 7), "0");

    click("超级按钮_奖品仓库");
    // All prizes are disabled directly in the database, and the second click reloads the list so
    // it shows them.
    folder.execSql("UPDATE jiangpin_lb SET 状态 = '1'");
    click("超级按钮_奖品仓库");
    click("超级按钮_初始化");
    // Each prize yields quantity, state and count concatenated, and all three are zeroed.
    EXPECT_EQ(db("SELECT group_concat(数量 || 状态 || 累计) FROM jiangpin_lb"), "000,000");
    EXPECT_EQ(column(5), (Texts{"0", "0"}));
    EXPECT_EQ(column(7), (Texts{"正常", "正常"}));
    EXPECT_EQ(title(), "奖品仓库");
}

TEST_F(PrizeParticipantActionsTest, AddAndModifyOpenTheFormOfTheModeWithTheirRadioButtonSet)
{
    struct Seen {
        std::string form;
        bool add, modify;
        QWidget* owner;
    };
    std::vector<Seen> seen;
    // Records, when each form loads, its name, the two radio buttons and its parent, so the mode
    // seen at load time can be checked.
    fakes.windows.onLoad = [&](QDialog* form) {
        seen.push_back({form->objectName().toStdString(), control<RadiobuttonsEx>("单选框_增加")->isChecked(),
                        control<RadiobuttonsEx>("单选框_修改")->isChecked(), form->parentWidget()});
    };
    openIn("人员列表");
    EXPECT_EQ(control<RadiobuttonsEx>("单选框_增加")->text(), "  增加项目");
    EXPECT_EQ(control<RadiobuttonsEx>("单选框_修改")->text(), "  修改项目");

    click("超级按钮EX7");
    // The add form from EX7 is loaded first. This modify has no selection, is refused, and loads
    // no form, yet the modify radio button stays checked.
    click("超级按钮EX6"); // no row selected: refused
    EXPECT_EQ(boxTexts(), (Texts{"\r\n\r\n请选中需要修改的信息！"}));
    EXPECT_EQ(fakes.messageBox.shown[0].title, "告警 :");
    EXPECT_EQ(fakes.messageBox.shown[0].captions, (Texts{"关闭"}));
    EXPECT_TRUE(control<RadiobuttonsEx>("单选框_修改")->isChecked());
    EXPECT_FALSE(control<RadiobuttonsEx>("单选框_增加")->isChecked());

    list()->setSelection(3);
    click("超级按钮EX6");
    click("超级按钮_奖品仓库");
    click("超级按钮EX7");
    list()->setSelection(1);
    click("超级按钮EX6");

    // Four loads: add and modify in each mode; the refused modify is not among them.
    ASSERT_EQ(seen.size(), 4u);
    const std::vector<std::tuple<std::string, bool, bool>> expected = {{"ParticipantForm", true, false},
                                                                       {"ParticipantForm", false, true},
                                                                       {"PrizeForm", true, false},
                                                                       {"PrizeForm", false, true}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(std::make_tuple(seen[i].form, seen[i].add, seen[i].modify), expected[i]) << i;
        EXPECT_EQ(seen[i].owner, window.get());
        EXPECT_EQ(fakes.windows.owners[i], window.get());
    }
    EXPECT_EQ(boxTexts().size(), 1u);
}

} // namespace
} // namespace sortivo::test

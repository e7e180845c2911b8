/*
 * Drives the winners window's cancel/restore, redeem and clear actions through their buttons, the
 * Return key and double clicks, and checks the result table together with every message box shown.
 * Each test seeds results through the fixture, opens the window, selects a row and clicks. The
 * fake message box records each request in order, so a confirmed action leaves two boxes, the
 * question and then the outcome. The fake clock supplies the redeem time, and triggers created in
 * the test database make the writes fail when a test needs that.
 */
#include "WinnersFixture.h"

namespace sortivo::test
{
namespace
{

using Captions = std::vector<std::string>;

class WinnersActionsTest : public WinnersFixture
{
protected:
    // id, 中奖后状态, 兑奖状态 and 兑奖时间 of every result row.
    std::string results()
    {
        // folder.query joins rows with '|', so two rows read like "1,0,0,|2,1,0,"; an empty 兑奖时间
        // leaves a trailing comma.
        return folder.query("select id || ',' || 中奖后状态 || ',' || 兑奖状态 || ',' || 兑奖时间 from lb_zhongjiang");
    }
    // Checks the box at this index in the order shown; every box of these actions carries the
    // fixture's "icon" and "picture" and the window as owner.
    void expectBox(std::size_t index, const std::string& title, const std::string& text, const Captions& captions)
    {
        // Stops the test here, so a missing box is reported rather than read past the end of the
        // list.
        ASSERT_GT(fakes.messageBox.shown.size(), index);
        const MessageBoxRequest& box = fakes.messageBox.shown[index];
        EXPECT_EQ(box.title, title);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.captions, captions);
        EXPECT_EQ(box.frameIcon, "icon");
        EXPECT_EQ(box.bodyPicture, "picture");
        EXPECT_EQ(box.owner, window.get());
    }
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : fakes.messageBox.shown)
            texts.push_back(box.text);
        return texts;
    }
};

// Caption sets: a notice or success box, a confirmation question, and a failure box.
const Captions ok{"确定"};
const Captions okCancel{"确定", "取消"};
const Captions close{"关闭"};

TEST_F(WinnersActionsTest, CancelThenRestoreASelectedWin)
{
    addLevelResult(1);
    addLevelResult(2);
    open();
    list()->setSelection(2);
    click("超级按钮_禁用及启用");
    expectBox(0, "提醒 :", "\r\n\r\n是否要设置该用户！", okCancel);
    expectBox(1, "提醒 :", "\r\n\r\n操作成功！", ok);
    // Row 2 of the list is id 2; its 中奖后状态 goes from 0 to 1, which the list shows as 取消 in column
    // 10.
    EXPECT_EQ(results(), "1,0,0,|2,1,0,");
    EXPECT_EQ(list()->cellString(2, 10), "取消");
    // A successful action reloads the list, which clears the selection, so the next action has to
    // select its row again.
    EXPECT_EQ(list()->selection(), 0) << "reloaded";

    list()->setSelection(2);
    click("超级按钮_禁用及启用");
    EXPECT_EQ(results(), "1,0,0,|2,0,0,");
    EXPECT_EQ(list()->cellString(2, 10), "正常");
    // Two toggles, each with its question and its success box, make four.
    EXPECT_EQ(fakes.messageBox.shown.size(), 4u);

    // Any state but "取消" is cancelled.
    folder.execSql("UPDATE lb_zhongjiang SET 中奖后状态 = '7' WHERE id = 1");
    // Reloads by hand so that the list shows the state written behind its back.
    window->loadWinnersList();
    list()->setSelection(1);
    click("超级按钮_禁用及启用");
    // State 7 becomes 1, the same as from 0: the toggle restores only a row that is already
    // cancelled.
    EXPECT_EQ(results(), "1,1,0,|2,0,0,");
}

TEST_F(WinnersActionsTest, RedeemWritesTheClockTimeAndMovesTheRowToTheRedeemedList)
{
    addLevelResult(1);
    addLevelResult(2);
    open();
    list()->setSelection(1);
    click("超级按钮_用户兑奖");
    expectBox(0, "提醒 :", "\r\n\r\n是否要兑现该奖项！", okCancel);
    expectBox(1, "提醒 :", "\r\n\r\n操作成功！", ok);
    // Redeem sets 兑奖状态 to 1 and writes the fake clock's time without zero padding.
    EXPECT_EQ(results(), "1,0,1,2015-12-29 9:5|2,0,0,");
    // The redeemed row leaves the unredeemed list, so only id 2 is still listed.
    EXPECT_EQ(column(1), (std::vector<std::string>{"2"}));

    // A new clock time goes only to the second redeem, so the time is read at each redeem.
    fakes.clock.current = QDateTime(QDate(2016, 1, 1), QTime(0, 0));
    list()->setSelection(1);
    click("超级按钮_用户兑奖");
    EXPECT_EQ(results(), "1,0,1,2015-12-29 9:5|2,0,1,2016-1-1 0:0");

    // In the redeemed mode both rows are back, with their state in column 11 and their time in
    // column 12.
    click("超级按钮EX4");
    EXPECT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(list()->cellString(1, 11), "已兑奖");
    EXPECT_EQ(list()->cellString(1, 12), "2015-12-29 9:5");
}

TEST_F(WinnersActionsTest, RefusalsShowANoticeAndChangeNothing)
{
    // id 1 is already cancelled and id 2 already redeemed, so neither action may go through.
    addLevelResult(1, "1");
    addLevelResult(2, "0", "1", "2015-12-30 8:0");
    const std::string before = results();
    open();

    struct Case {
        const char* button;
        bool redeemedMode;
        int row;
        std::string text;
    };
    // Each case picks its mode with EX4 or EX3 and its row, where 0 means no selection, and
    // expects one notice with a single 确定 button and no question.
    const std::vector<Case> cases = {
        {"超级按钮_禁用及启用", false, 0, "\r\n\r\n还未选中用户！"},
        {"超级按钮_用户兑奖", false, 0, "\r\n\r\n还未选中要兑奖的用户！"},
        {"超级按钮_用户兑奖", false, 1, "\r\n\r\n该用户已经被取消兑奖!"},
        {"超级按钮_禁用及启用", true, 1, "\r\n\r\n请返回未兑奖用户列表后,在进行设置!"},
        {"超级按钮_用户兑奖", true, 1, "\r\n\r\n请返回未兑奖用户列表后,在进行兑奖!"},
    };
    for (const Case& c : cases) {
        fakes.messageBox.shown.clear();
        click(c.redeemedMode ? "超级按钮EX4" : "超级按钮EX3");
        list()->setSelection(c.row);
        click(c.button);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u) << c.text;
        expectBox(0, "提醒 :", c.text, ok);
    }
    // None of the refusals wrote to the table.
    EXPECT_EQ(results(), before);

    // The second "禁用及启用" button does nothing at all.
    fakes.messageBox.shown.clear();
    click("超级按钮EX3");
    list()->setSelection(1);
    // Neither a box nor a write.
    click("超级按钮_1");
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(results(), before);
}

TEST_F(WinnersActionsTest, AnythingButTheFirstButtonOfTheConfirmationDoesNothing)
{
    addLevelResult(1);
    const std::string before = results();
    open();
    for (const char* button : {"超级按钮_禁用及启用", "超级按钮_用户兑奖", "超级按钮_清空所有数据"}) {
        // Two answers that are not the first button: each ends after the question.
        for (int answer : {2, 0}) {
            fakes.messageBox.shown.clear();
            fakes.messageBox.setNextAnswer(answer);
            list()->setSelection(1);
            click(button);
            EXPECT_EQ(fakes.messageBox.shown.size(), 1u) << button;
            // The selection is still 1 because nothing was reloaded.
            EXPECT_EQ(list()->selection(), 1) << button << ": not reloaded";
        }
    }
    EXPECT_EQ(results(), before);
}

TEST_F(WinnersActionsTest, EnterReleasedAndDoubleClickInTheListRedeemTheSelectedRow)
{
    addLevelResult(1);
    addLevelResult(2);
    open();

    // With no selection, neither Return nor a double click shows anything.
    QTest::keyClick(list(), Qt::Key_Return);
    Q_EMIT list()->doubleClicked();
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "no row selected: nothing, not even a notice";

    list()->setSelection(1);
    // A press alone does nothing; the release starts the redeem.
    QTest::keyPress(list(), Qt::Key_Return);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    QTest::keyRelease(list(), Qt::Key_Return);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"\r\n\r\n是否要兑现该奖项！", "\r\n\r\n操作成功！"}));

    list()->setSelection(1);
    Q_EMIT list()->doubleClicked();
    // The first redeem reloaded the list, so row 1 is now id 2; both times match because the clock
    // did not move.
    EXPECT_EQ(results(), "1,0,1,2015-12-29 9:5|2,0,1,2015-12-29 9:5");
}

TEST_F(WinnersActionsTest, FailedOrChangelessWritesShowTheirFixedFailureText)
{
    addLevelResult(1);
    addLevelResult(2, "2"); // neither cancelled nor normal: listed as "正常", not redeemable
    open();

    list()->setSelection(2);
    click("超级按钮_用户兑奖");
    // Index 1 is the box after the confirmation; its text is fixed and does not depend on why the
    // write changed nothing.
    expectBox(1, "告警 :", "\r\n\r\n操作失败！该用户已被禁用,或者已兑换奖品!", close);
    EXPECT_EQ(list()->selection(), 2) << "not reloaded";

    // Every later UPDATE aborts, so both actions fail at their write.
    folder.execSql("CREATE TRIGGER refuse BEFORE UPDATE ON lb_zhongjiang BEGIN SELECT RAISE(ABORT, 'locked'); END");
    fakes.messageBox.shown.clear();
    list()->setSelection(1);
    click("超级按钮_禁用及启用");
    expectBox(1, "告警 :", "\r\n\r\n操作失败！或者已兑换奖品!", close);
    fakes.messageBox.shown.clear();
    click("超级按钮_用户兑奖");
    expectBox(1, "告警 :", "\r\n\r\n操作失败！该用户已被禁用,或者已兑换奖品!", close);
    EXPECT_EQ(list()->selection(), 1);
    // Neither the failed writes nor the refused redeem changed a row.
    EXPECT_EQ(results(), "1,0,0,|2,2,0,");
}

TEST_F(WinnersActionsTest, ClearDeletesOnlyTheResultsInEitherMode)
{
    addLevelResult(1);
    addLevelResult(2, "0", "1", "2015-12-30 8:0");
    // Gives the participants and prizes values other than the defaults, to show that clearing
    // leaves them alone.
    folder.execSql("UPDATE choujiang_lb SET 轮数 = 1; UPDATE jiangpin_lb SET 累计 = 3");
    open();
    // Clearing is started from the redeemed mode, and it removes the unredeemed row as well.
    click("超级按钮EX4");
    click("超级按钮_清空所有数据");
    expectBox(0, "提醒 :", "\r\n\r\n初始化后,所有抽奖数据将被重置！", okCancel);
    expectBox(1, "提醒 :", "\r\n\r\n操作成功！", ok);
    EXPECT_EQ(results(), "");
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(countLabel(), "已兑奖 0 人");
    EXPECT_EQ(folder.query("select 轮数 from choujiang_lb"), "1|1");
    EXPECT_EQ(folder.query("select 累计 from jiangpin_lb"), "3");

    // An empty register still asks and succeeds.
    fakes.messageBox.shown.clear();
    click("超级按钮_清空所有数据");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"\r\n\r\n初始化后,所有抽奖数据将被重置！", "\r\n\r\n操作成功！"}));
}

TEST_F(WinnersActionsTest, AFailedClearShowsTheCodeAndMessageAndKeepsTheList)
{
    addLevelResult(1);
    folder.execSql("CREATE TRIGGER refuse BEFORE DELETE ON lb_zhongjiang BEGIN SELECT RAISE(ABORT, 'kept'); END");
    open();
    click("超级按钮_清空所有数据");
    // After the confirmation, the failure box shows SQLite's code for a RAISE(ABORT), 19, followed
    // directly by the trigger's message.
    expectBox(1, "告警 :", "\r\n\r\n操作失败！19kept", close);
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(results(), "1,0,0,");
}

} // namespace
} // namespace sortivo::test

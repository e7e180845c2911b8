// Another program holds the event database (an exclusive lock) for longer than the connection waits:
// every read of the records windows fails. A read that decides something shows its code and changes
// nothing; a list shows the failure once and keeps what it showed. Once the lock is gone the same action
// works.

#include "ParticipantFormFixture.h"
#include "PrizeParticipantFixture.h"
#include "WinnersFixture.h"
#include "records/AwardLevelWindow.h"
#include "support/ReadFailures.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>

namespace sortivo::test
{
namespace
{

// Two levels: 一等奖 (id 1) takes 2 reserved participants for up to 3 rounds, 二等奖 (id 2) 1 for 1 round.
class ParticipantFormReadFailureTest : public ParticipantFormFixture
{
protected:
    ParticipantFormReadFailureTest()
    {
        folder.execSql("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values "
                       "('一等奖','2','3','',''),('二等奖','1','1','','')");
    }
    std::size_t boxes() const { return fakes.messageBox.shown.size(); }
};

TEST_F(ParticipantFormReadFailureTest, AQuotaThatCannotBeCountedAtTheSaveWritesNothingUntilTheLockIsGone)
{
    openToAdd();
    type("编辑框_名称", "王五");
    type("编辑框_兑奖代号", "00009");
    pickLevel(2);
    ASSERT_EQ(text("编辑框_必中轮数"), "1");

    auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    const std::size_t before = boxes();
    click("超级按钮_确定");
    expectOneReadFailureBox(fakes.messageBox, before, form.get());
    EXPECT_EQ(levelBox()->currentIndex(), 2);
    EXPECT_EQ(text("编辑框_必中轮数"), "1");
    held->release();
    EXPECT_EQ(participants(), "");

    click("超级按钮_确定");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    EXPECT_EQ(participants(), "王五,00009,1,1,0,0");
}

TEST_F(ParticipantFormReadFailureTest, APickThatCannotBeCheckedLeavesTheFormAsItWas)
{
    openToAdd();
    pickLevel(2);
    ASSERT_EQ(text("编辑框_必中轮数"), "1");

    auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    const std::size_t before = boxes();
    pickLevel(3);
    expectOneReadFailureBox(fakes.messageBox, before, form.get());
    // Still the accepted pick of 一等奖: its box item, its rounds and its values for the save.
    EXPECT_EQ(levelBox()->currentIndex(), 2);
    EXPECT_EQ(text("编辑框_必中轮数"), "1");
    EXPECT_EQ(program.pickedLevelRenshu, "2");
    EXPECT_EQ(program.pickedLevelLunshu, "3");
    held->release();

    pickLevel(3);
    EXPECT_EQ(boxes(), before + 1);
    EXPECT_EQ(levelBox()->currentIndex(), 3);
    EXPECT_EQ(text("编辑框_必中轮数"), "1");
    EXPECT_EQ(program.pickedLevelLunshu, "1");
}

TEST_F(ParticipantFormReadFailureTest, AReservationThatCannotBeReadAtOpeningIsNeverSavedAway)
{
    folder.execSql("insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数) values ('张三','00001','2','1')");
    const std::vector<std::string> row = {"1", "张三", "00001", "二等奖", "1"};
    const std::string stored = "张三,00001,2,1,0,0";

    auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    std::size_t before = boxes();
    openToModify(row);
    expectOneReadFailureBox(fakes.messageBox, before, form.get());
    held->release();

    // The form never saw the reservation: its save stays refused, the lock gone or not.
    before = boxes();
    click("超级按钮_确定");
    expectOneReadFailureBox(fakes.messageBox, before, form.get());
    EXPECT_EQ(participants(), stored);

    // Opened again, it reads the reservation and keeps it.
    openToModify(row);
    EXPECT_EQ(levelBox()->currentText(), "二等奖");
    click("超级按钮_确定");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    EXPECT_EQ(participants(), stored);
}

class WinnersReadFailureTest : public WinnersFixture
{
protected:
    // A click at the button's point in the shown window.
    void clickAtItsPoint(const char* button)
    {
        const auto* target = window->findChild<SuperbuttonEx*>(button);
        ASSERT_NE(target, nullptr) << button;
        window->show();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(window.get(), target->rect().center()));
    }
};

// A window whose first read fails opens with its columns and nothing read. What it cannot show it does not
// act on: every action and the export are refused with the read's box, write nothing and ask nothing,
// also once the lock is gone, until the list has been read.
TEST_F(WinnersReadFailureTest, AListNeverReadRefusesItsExportAndItsActions)
{
    addLevelResult(1);
    addLevelResult(2, "1");
    {
        auto held = holdDatabase(folder, program);
        ASSERT_TRUE(held->locked());
        open();
    }
    expectOneReadFailureBox(fakes.messageBox, 0, window.get());
    ASSERT_EQ(list()->columnCount(), 12);
    EXPECT_EQ(list()->columnTitle(12), "兑奖时间");
    EXPECT_EQ(list()->rowCount(), 0);

    QTemporaryDir out;
    const std::string registerBefore = folder.query("select id || 中奖后状态 || 兑奖状态 from lb_zhongjiang");
    for (const char* button :
         {"超级按钮_导出CSV文件", "超级按钮_禁用及启用", "超级按钮_用户兑奖", "超级按钮_清空所有数据"}) {
        SCOPED_TRACE(button);
        fakes.fileDialog.setNextFileName(out.path().toStdString() + "/list");
        const std::size_t before = fakes.messageBox.shown.size();
        clickAtItsPoint(button);
        expectOneReadFailureBox(fakes.messageBox, before, window.get());
        EXPECT_TRUE(fakes.fileDialog.asked.empty());
        EXPECT_TRUE(QDir(out.path()).isEmpty());
        EXPECT_EQ(folder.query("select id || 中奖后状态 || 兑奖状态 from lb_zhongjiang"), registerBefore);
    }

    clickAtItsPoint("超级按钮EX3");
    ASSERT_EQ(list()->rowCount(), 2);
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/list");
    clickAtItsPoint("超级按钮_导出CSV文件");
    EXPECT_EQ(fakes.messageBox.shown.back().title, "提醒 :YES");
    EXPECT_TRUE(QFile::exists(out.path() + "/list.csv"));
}

TEST_F(WinnersReadFailureTest, AModeThatCannotBeReadKeepsTheListItsCountAndItsMode)
{
    addLevelResult(1);
    addLevelResult(2);
    open();
    ASSERT_EQ(list()->rowCount(), 2);
    const QString count = countLabel();

    auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    const std::size_t before = fakes.messageBox.shown.size();
    click("超级按钮EX4");
    expectOneReadFailureBox(fakes.messageBox, before, window.get());
    EXPECT_EQ(mode(), WinnersWindow::unredeemedMode);
    EXPECT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(list()->columnCount(), 12);
    EXPECT_EQ(countLabel(), count);
    // The export and further pages go on with the rows shown.
    EXPECT_EQ(program.winnersPaging.currentQuery, WinnersWindow::unredeemedQuery);
    EXPECT_EQ(program.winnersPaging.total, 2);
    held->release();

    click("超级按钮EX4");
    EXPECT_EQ(mode(), WinnersWindow::redeemedMode);
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(countLabel(), "已兑奖 0 人");
}

class PrizeParticipantReadFailureTest : public PrizeParticipantFixture
{
};

TEST_F(PrizeParticipantReadFailureTest, AFirstPageThatCannotBeReadLeavesTheColumnsStanding)
{
    addParticipants(3);
    {
        auto held = holdDatabase(folder, program);
        ASSERT_TRUE(held->locked());
        open();
    }
    expectOneReadFailureBox(fakes.messageBox, 0, window.get());
    EXPECT_EQ(list()->columnCount(), 7);
    EXPECT_EQ(list()->rowCount(), 0);
    click("超级按钮EX3");
    EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(PrizeParticipantReadFailureTest, PrizesThatCannotBeReadLeaveTheParticipantsAndTheirMode)
{
    addParticipants(3);
    addPrize("保温杯", "20");
    open();
    const std::vector<std::string> shown = ids();

    auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    const std::size_t before = fakes.messageBox.shown.size();
    click("超级按钮_奖品仓库");
    expectOneReadFailureBox(fakes.messageBox, before, window.get());
    // The actions act on the table of the mode: it must stay the one whose rows are listed.
    EXPECT_EQ(title(), participantsModeTitle);
    EXPECT_EQ(control<LabelEx>("标签EX5")->text(), "兑奖代号：");
    EXPECT_EQ(ids(), shown);
    EXPECT_EQ(list()->columnCount(), 7);
    EXPECT_EQ(countLabel(), "当前人数 3 人");
    held->release();

    click("超级按钮_奖品仓库");
    EXPECT_EQ(title(), prizeModeTitle);
    EXPECT_EQ(column(2), std::vector<std::string>{"保温杯"});
}

TEST_F(PrizeParticipantReadFailureTest, ASliceThatCannotBeReadKeepsTheRowsAndIsTriedAgainAtTheNextScroll)
{
    addParticipants(120);
    open();
    ASSERT_EQ(list()->rowCount(), 50);

    auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    const std::size_t before = fakes.messageBox.shown.size();
    scrollToEnd();
    expectOneReadFailureBox(fakes.messageBox, before, window.get());
    EXPECT_EQ(list()->rowCount(), 50);
    EXPECT_EQ(countLabel(), "当前人数 120 人");
    EXPECT_EQ(program.participantsPaging.total, 120);
    held->release();

    list()->verticalScrollBar()->setValue(0);
    scrollToEnd();
    EXPECT_EQ(fakes.messageBox.shown.size(), before + 1);
    ASSERT_EQ(list()->rowCount(), 100);
    EXPECT_EQ(list()->cellString(51, 1), "51");
}

class AwardLevelReadFailureTest : public DatabaseFixture
{
protected:
    std::unique_ptr<AwardLevelWindow> window;
    SuperlistboxEx* list() { return window->findChild<SuperlistboxEx*>("超级列表框EX1"); }
    std::string summary() { return window->findChild<LabelEx*>("标签_奖项需要人数")->text().toStdString(); }
};

TEST_F(AwardLevelReadFailureTest, LevelsThatCannotBeReadAreNeitherListedNorSummedAsNone)
{
    folder.execSql("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values ('一等奖','3','2','','')");
    auto held = holdDatabase(folder, program);
    ASSERT_TRUE(held->locked());
    window = std::make_unique<AwardLevelWindow>(program, nullptr);
    expectOneReadFailureBox(fakes.messageBox, 0, window.get());
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(summary(), "");
}

TEST_F(AwardLevelReadFailureTest, AReloadThatCannotBeReadAfterASaveKeepsTheList)
{
    folder.execSql("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values ('一等奖','3','2','','')");
    window = std::make_unique<AwardLevelWindow>(program, nullptr);
    window->show();
    ASSERT_EQ(list()->rowCount(), 1);
    const std::string needs = summary();

    // The lock is taken while the success box of the save is up, between the commit and the reload.
    std::unique_ptr<HeldLock> held;
    fakes.messageBox.onShow = [&](const MessageBoxRequest& box) {
        if (box.text == "\r\n\r\n操作成功！")
            held = holdDatabase(folder, program);
    };
    QTest::mouseClick(window->findChild<RadiobuttonsEx*>("单选框_增加"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<SuperbuttonEx*>("超级按钮EX2"), Qt::LeftButton);
    ASSERT_TRUE(held && held->locked());
    expectOneReadFailureBox(fakes.messageBox, 1, window.get());
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->columnCount(), 6);
    EXPECT_EQ(list()->cellString(1, 2), "一等奖");
    EXPECT_EQ(summary(), needs);
    held->release();
    EXPECT_EQ(folder.query("select count(*) from jiangxiang"), "2");
}

} // namespace
} // namespace sortivo::test

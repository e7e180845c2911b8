/*
 * Tests ParticipantForm in its add and modify modes against two seeded award levels. The level
 * combo box lists an empty item and then the levels, with items numbered from 1 and 0 meaning none
 * chosen. A pick or a save checks the level's reservation quota (renshu) and its round bound
 * (lunshu). The tests also cover the cjdd setting and batch mode showing and hiding controls, the
 * name checks, rollback of a duplicate code, and modify locking the code and writing only its own
 * columns.
 */
#include "ParticipantFormFixture.h"

#include "common/Settings.h"
#include "common/Texts.h"
#include "platform/kit/WindowEx.h"

namespace sortivo::test
{
namespace
{

const char* const quotaText = "设置的必中待定已经超出了名额!,如果已经设定必中,应先取消后在设置或修改!";
const char* const roundsText = "\r\n\r\n轮数不应高于或0,要大于等于设置的轮数!";

// Two levels: 一等奖 (id 1) takes 2 reserved participants for up to 3 rounds, 二等奖 (id 2) 1 for 1 round.
class ParticipantFormTest : public ParticipantFormFixture
{
protected:
    // renshu and lunshu are stored as text; the rows get ids 1 and 2, which become the combo's
    // item values.
    ParticipantFormTest()
    {
        folder.execSql("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values "
                       "('一等奖','2','3','',''),('二等奖','1','1','','')");
    }

    // The form's own warnings carry the fixture's body picture and are owned by the form; the
    // quota box differs and is checked apart.
    void expectWarning(const std::string& text)
    {
        ASSERT_GT(boxCount(), 0);
        EXPECT_EQ(lastBox().title, "告警 :");
        EXPECT_EQ(lastBox().text, text);
        EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
        EXPECT_EQ(lastBox().bodyPicture, "picture");
        EXPECT_EQ(lastBox().owner, form.get());
    }
};

// The form opens with no item chosen. The code box is editable in add mode, and the exit button
// hides the form.
TEST_F(ParticipantFormTest, OpensToAddWithTheLevelListAndWithoutBatchControls)
{
    ParticipantForm& f = openToAdd();
    EXPECT_EQ(f.objectName(), "ParticipantForm");
    EXPECT_EQ(f.windowTitle(), "人员增加");
    EXPECT_EQ(f.geometry(), QRect(50, 50, 480, 516));
    EXPECT_EQ(control<EditboxEx>("编辑框_兑奖代号")->geometry(), QRect(134, 176, 181, 36));

    for (const char* hidden : {"超级按钮_批量增加", "标签EX2", "超级按钮_导入"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    for (const char* visible : {"超级按钮_确定", "组合框_必中待定", "编辑框_必中轮数", "标签EX7", "标签EX8"})
        EXPECT_TRUE(shown(visible)) << visible;

    // The empty item has value 0; each level has its id as value.
    ASSERT_EQ(levelBox()->count(), 3);
    EXPECT_EQ(levelBox()->itemText(1), "");
    EXPECT_EQ(levelBox()->itemValue(1), 0);
    EXPECT_EQ(levelBox()->itemText(2), "一等奖");
    EXPECT_EQ(levelBox()->itemValue(2), 1);
    EXPECT_EQ(levelBox()->itemText(3), "二等奖");
    EXPECT_EQ(levelBox()->itemValue(3), 2);
    EXPECT_EQ(levelBox()->currentIndex(), 0);
    for (const char* box : {"编辑框_名称", "编辑框_兑奖代号", "编辑框_必中轮数"})
        EXPECT_EQ(text(box), "") << box;
    EXPECT_EQ(edit("编辑框_兑奖代号")->inputFilter(), inputfilter::None);

    f.show();
    click("超级按钮EX1");
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ParticipantFormTest, WithoutAwardLevelsTheListHoldsOnlyTheEmptyItem)
{
    folder.execSql("delete from jiangxiang");
    openToAdd();
    ASSERT_EQ(levelBox()->count(), 1);
    EXPECT_EQ(levelBox()->itemText(1), "");
}

// Only "1" hides the must-win controls. Entering and leaving batch mode shows them again whatever
// the setting.
TEST_F(ParticipantFormTest, TheCjddSwitchHidesTheMustWinControlsOnlyUntilBatchModeIsLeft)
{
    const char* mustWin[] = {"标签EX7", "标签EX8", "组合框_必中待定", "编辑框_必中轮数"};
    for (const char* value : {"1", "0", ""}) {
        SCOPED_TRACE(value);
        // Written before each opening.
        ASSERT_TRUE(writeSetting(program.programFolder, "cjdd", value));
        openToAdd();
        const bool hidden = std::string(value) == "1";
        for (const char* name : mustWin)
            EXPECT_EQ(shown(name), !hidden) << name;
        setBatchMode(true);
        setBatchMode(false);
        for (const char* name : mustWin)
            EXPECT_TRUE(shown(name)) << name;
    }
}

TEST_F(ParticipantFormTest, BatchModeSwapsTheCaptionsAndButtonsAndKeepsTheTexts)
{
    openToAdd();
    type("编辑框_名称", "0001");
    type("编辑框_兑奖代号", "0100");
    setBatchMode(true);
    EXPECT_TRUE(control<LabelEx>("标签EX2")->text().startsWith("批量增加:\r\n   只能增加兑奖代号,"));
    EXPECT_EQ(control<LabelEx>("标签EX5")->text(), "兑奖代号批量开始：");
    EXPECT_EQ(control<LabelEx>("标签EX6")->text(), "兑奖代号批量结束：");
    for (const char* name : {"超级按钮_批量增加", "标签EX2", "超级按钮_导入"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"超级按钮_确定", "标签EX7", "标签EX8", "组合框_必中待定", "编辑框_必中轮数"})
        EXPECT_FALSE(shown(name)) << name;

    setBatchMode(false);
    EXPECT_EQ(control<LabelEx>("标签EX5")->text(), "名称：");
    EXPECT_EQ(control<LabelEx>("标签EX6")->text(), "兑奖代号：");
    EXPECT_TRUE(shown("超级按钮_确定"));
    EXPECT_FALSE(shown("超级按钮_导入"));
    EXPECT_EQ(text("编辑框_名称"), "0001");
    EXPECT_EQ(text("编辑框_兑奖代号"), "0100");
}

// One reservation for 一等奖 leaves room. A second one fills the level even though its 状态 is '0'.
TEST_F(ParticipantFormTest, APickIsRefusedOnceTheLevelHasAsManyReservationsAsItsRenshu)
{
    struct Case {
        const char* reserved; // participants already reserved for 一等奖 (renshu 2), disabled ones count
        bool accepted;
    };
    for (const Case& c :
         {Case{"('a','A','1','1','1')", true}, Case{"('a','A','1','1','1'),('b','B','1','1','0')", false}}) {
        SCOPED_TRACE(c.reserved);
        folder.execSql("delete from choujiang_lb");
        folder.execSql(std::string("insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态) values ") +
                       c.reserved);
        fakes.messageBox.shown.clear();
        openToAdd();
        type("编辑框_必中轮数", "7");
        pickLevel(2);

        // The picked level's renshu and lunshu are kept on program whether or not the pick is
        // accepted.
        EXPECT_EQ(program.pickedLevelRenshu, "2");
        EXPECT_EQ(program.pickedLevelLunshu, "3");
        if (c.accepted) {
            EXPECT_EQ(boxCount(), 0);
            EXPECT_EQ(levelBox()->currentIndex(), 2);
            // An accepted pick overwrites the typed 7 with 1.
            EXPECT_EQ(text("编辑框_必中轮数"), "1");
        } else {
            ASSERT_EQ(boxCount(), 1);
            EXPECT_EQ(lastBox().title, "告警 :NO");
            EXPECT_EQ(lastBox().text, quotaText);
            EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
            EXPECT_TRUE(lastBox().bodyPicture.isEmpty());
            EXPECT_TRUE(lastBox().frameIcon.isEmpty());
            // A refused pick returns the combo to the empty item and the rounds to "0".
            EXPECT_EQ(levelBox()->currentIndex(), 1);
            EXPECT_EQ(levelBox()->currentText(), "");
            EXPECT_EQ(text("编辑框_必中轮数"), "0");
        }
    }
}

// Going back to the empty item clears the kept lunshu and sets the rounds to "0".
TEST_F(ParticipantFormTest, PickingTheEmptyItemDropsTheReservationWithoutAQuotaBox)
{
    openToAdd();
    pickLevel(2);
    pickLevel(1);
    EXPECT_EQ(boxCount(), 0);
    EXPECT_EQ(text("编辑框_必中轮数"), "0");
    EXPECT_EQ(program.pickedLevelLunshu, "");
}

TEST_F(ParticipantFormTest, AddSavesReservationsWithinTheLevelsRounds)
{
    // renshu is raised to 10 so the three saves never reach the quota.
    folder.execSql("update jiangxiang set renshu='10' where id=1");
    openToAdd();
    type("编辑框_名称", "张三");
    pickLevel(2); // 一等奖: lunshu 3
    struct Case {
        const char* rounds;
        const char* refusal; // nullptr: saved
    };
    // With lunshu 3, only whole numbers 1 to 3 pass. 4, 0, "00", -1, "abc" and "1.5" are refused,
    // and empty rounds get their own text.
    const Case cases[] = {{"1", nullptr},      {"3", nullptr},
                          {"2", nullptr},      {"4", roundsText},
                          {"0", roundsText},   {"00", roundsText},
                          {"-1", roundsText},  {"abc", roundsText},
                          {"1.5", roundsText}, {"", "\r\n\r\n设置了必中待定,必须设置必中轮数."}};
    // Each case gets a new code, refused ones too, so no save fails as a duplicate.
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        type("编辑框_兑奖代号", "C" + std::to_string(++code));
        type("编辑框_必中轮数", c.rounds);
        const int boxesBefore = boxCount();
        click("超级按钮_确定");
        ASSERT_EQ(boxCount(), boxesBefore + 1);
        if (c.refusal) {
            expectWarning(c.refusal);
        } else {
            EXPECT_EQ(lastBox().title, "提醒 :");
            EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
            EXPECT_EQ(lastBox().captions, std::vector<std::string>{"确定"});
        }
    }
    // Only the three accepted saves are stored, each with level 1 and its rounds.
    EXPECT_EQ(participants(), "张三,C1,1,1,0,0|张三,C2,1,3,0,0|张三,C3,1,2,0,0");
}

TEST_F(ParticipantFormTest, TheQuotaHoldsAtEverySaveNotCountingTheParticipantModified)
{
    // 一等奖 takes 2: one pick, then three saves; the third finds the level full.
    openToAdd();
    type("编辑框_名称", "张三");
    pickLevel(2);
    for (const char* code : {"C1", "C2", "C3"}) {
        type("编辑框_兑奖代号", code);
        type("编辑框_必中轮数", "1");
        click("超级按钮_确定");
    }
    EXPECT_EQ(lastBox().title, "告警 :NO");
    EXPECT_EQ(lastBox().text, quotaText);
    EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(levelBox()->currentIndex(), 1);
    EXPECT_EQ(text("编辑框_必中轮数"), "0");
    EXPECT_EQ(participants(), "张三,C1,1,1,0,0|张三,C2,1,1,0,0");

    // Modifying: a reserved participant of the full level keeps his place; an unreserved one gets none.
    folder.execSql("insert into choujiang_lb(名称,兑奖代号) values ('李四','C4')");
    // openToModify takes the listed row's cells: id, name, code, level name and rounds.
    openToModify({"1", "张三", "C1", "一等奖", "1"});
    type("编辑框_名称", "张三丰");
    click("超级按钮_确定");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    openToModify({"3", "李四", "C4", "", "0"});
    // The index is set directly rather than picked, so no pick check runs and the save's quota
    // check refuses it.
    levelBox()->setCurrentIndex(2);
    type("编辑框_必中轮数", "1");
    click("超级按钮_确定");
    EXPECT_EQ(lastBox().text, quotaText);
    EXPECT_EQ(levelBox()->currentIndex(), 1);
    EXPECT_EQ(participants(), "张三丰,C1,1,1,0,0|张三,C2,1,1,0,0|李四,C4,0,0,0,0");
}

// Without a level, the name and code are stored untrimmed with their quotes. The typed rounds are
// dropped and the box reset to "0".
TEST_F(ParticipantFormTest, AddWithoutALevelStoresTheTextsAsTypedAndNoReservation)
{
    openToAdd();
    type("编辑框_名称", "  O'Neil 李 ");
    type("编辑框_兑奖代号", "a'1");
    type("编辑框_必中轮数", "5");
    click("超级按钮_确定");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    EXPECT_EQ(text("编辑框_必中轮数"), "0");
    EXPECT_EQ(participants(), "  O'Neil 李 ,a'1,0,0,0,0");
    EXPECT_EQ(text("编辑框_名称"), "  O'Neil 李 ") << "the form keeps its texts for the next participant";
}

// The name is checked before the rounds: both names come with a level picked and empty rounds, yet
// only the name refusal shows.
TEST_F(ParticipantFormTest, AnEmptyOrOverlongNameIsRefusedBeforeTheRounds)
{
    std::string longest;
    for (int i = 0; i < maxNameCharacters; ++i)
        longest += "张";
    for (const auto& [name, refusal] :
         {std::pair{std::string(), "\r\n\r\n请输入名后在增加！"}, std::pair{longest + "x", "\r\n\r\n名称太长！"}}) {
        openToAdd();
        type("编辑框_名称", name);
        pickLevel(2);
        type("编辑框_必中轮数", "");
        click("超级按钮_确定");
        expectWarning(refusal);
    }
    EXPECT_EQ(participants(), "");

    openToAdd();
    type("编辑框_名称", longest);
    click("超级按钮_确定");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    // SQLite's length() counts characters, so the longest name is stored whole at 255 of them.
    EXPECT_EQ(folder.query("select length(名称) from choujiang_lb"), "255");
}

TEST_F(ParticipantFormTest, ADuplicateCodeIsRolledBackWithTheFormsOwnFailureText)
{
    openToAdd();
    type("编辑框_名称", "张三");
    type("编辑框_兑奖代号", "00001");
    click("超级按钮_确定");
    // The second save repeats code 00001. Its text starts with the form's failure message,
    // followed by the database's UNIQUE error.
    click("超级按钮_确定");
    ASSERT_EQ(boxCount(), 2);
    const std::string prefix = "\r\n\r\n操作失败！请检查兑奖代码是否重复!19";
    EXPECT_EQ(lastBox().text.substr(0, prefix.size()), prefix);
    EXPECT_NE(lastBox().text.find("UNIQUE"), std::string::npos) << lastBox().text;
    // Passing the text back checks the rest of the warning: its title, caption, picture and owner.
    expectWarning(lastBox().text);
    EXPECT_EQ(participants(), "张三,00001,0,0,0,0");
    EXPECT_EQ(text("编辑框_兑奖代号"), "00001");
}

// In modify mode the code box is read-only and typing leaves it at "A1". The combo shows level 2
// at item 3, with no pick box.
TEST_F(ParticipantFormTest, ModifyCopiesTheRowLocksTheCodeAndUpdatesOnlyItsOwnColumns)
{
    folder.execSql("insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数,奖项) values "
                   "('x','X','0','0','0','0','0'),('甲','A1','2','1','1','2','3')");
    program.pickedLevelLunshu = "3"; // left by a pick of another level earlier in the run
    openToModify({"2", "甲", "A1", "二等奖", "1"});

    EXPECT_EQ(text("编辑框_名称"), "甲");
    EXPECT_EQ(text("编辑框_兑奖代号"), "A1");
    EXPECT_EQ(edit("编辑框_兑奖代号")->inputFilter(), inputfilter::ReadOnly);
    QTest::keyClicks(edit("编辑框_兑奖代号"), "9");
    EXPECT_EQ(text("编辑框_兑奖代号"), "A1");
    EXPECT_EQ(levelBox()->currentIndex(), 3);
    EXPECT_EQ(text("编辑框_必中轮数"), "1");
    EXPECT_EQ(boxCount(), 0) << "selecting the participant's level is no pick";

    // The bound is the lunshu of the participant's own level (1), not the one picked before.
    type("编辑框_必中轮数", "2");
    click("超级按钮_确定");
    expectWarning(roundsText);

    type("编辑框_名称", "乙");
    type("编辑框_必中轮数", "1");
    click("超级按钮_确定");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    // Only the name and rounds change. 状态, 轮数 and 奖项 keep 1, 2 and 3, and row x is untouched.
    EXPECT_EQ(folder.query("select 名称,兑奖代号,必中待定,必中轮数,状态,轮数,奖项 from choujiang_lb order by id"),
              "x,X,0,0,0,0,0|乙,A1,2,1,1,2,3");
}

TEST_F(ParticipantFormTest, ModifyFindsTheReservationOfARowListedWithoutItsLevelName)
{
    // A search lists rows without the level's name; a row without reservation shows the empty item.
    folder.execSql(
        "insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数) values ('甲','A1','2','1'),('乙','B1','0','0')");
    openToModify({"1", "甲", "A1", "", "1"});
    EXPECT_EQ(levelBox()->currentIndex(), 3);
    click("超级按钮_确定");
    openToModify({"2", "乙", "B1", "", "0"});
    EXPECT_EQ(levelBox()->currentIndex(), 1);
    // Without a level, rounds typed as 4 are stored as 0.
    type("编辑框_必中轮数", "4");
    click("超级按钮_确定");
    EXPECT_EQ(participants(), "甲,A1,2,1,0,0|乙,B1,0,0,0,0");
}

TEST_F(ParticipantFormTest, ModifyOfARowNoLongerSelectedWritesNothing)
{
    folder.execSql("insert into choujiang_lb(名称,兑奖代号) values ('甲','A1')");
    openToModify({"1", "甲", "A1", "", "0"});
    // The list's selection is cleared after opening, so the save finds no row to modify and writes
    // nothing.
    list->setSelection(0);
    type("编辑框_名称", "乙");
    click("超级按钮_确定");
    expectWarning("\r\n\r\n请选中需要修改的信息！");
    EXPECT_EQ(participants(), "甲,A1,0,0,0,0");
}

} // namespace
} // namespace sortivo::test

/*
 * Checks the award level window against jiangxiang rows that each test inserts before opening a
 * fresh, shown window. Helpers set and read the five edit boxes, click buttons and rows, and read
 * list cells by 1-based row and column. Expected table contents come from folder.query, whose rows
 * are joined with '|' and cells with ','. Message boxes go to fakes.messageBox, where tests read
 * title, text, captions and owner, clear the record, and script the answer or hook the moment of
 * showing.
 */
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"
#include "records/AwardLevelWindow.h"
#include "support/DatabaseFixture.h"

#include <QTest>
#include <memory>

namespace sortivo::test
{
namespace
{

class AwardLevelWindowTest : public DatabaseFixture
{
protected:
    // Values are spliced into the SQL as given, so tests can store non-numeric 人数 or 轮数 texts such
    // as "abc" or "2.5".
    void addLevel(const std::string& name, const std::string& winners, const std::string& rounds,
                  const std::string& prize = "奖品", const std::string& remark = "")
    {
        folder.execSql("insert into jiangxiang(jiangxiang, renshu, lunshu, jiangpin, txt) values ('" + name + "', '" +
                       winners + "', '" + rounds + "', '" + prize + "', '" + remark + "')");
    }
    AwardLevelWindow& open()
    {
        window = std::make_unique<AwardLevelWindow>(program, nullptr);
        // clickRow aims at visualRect centres, which are only meaningful once the list has been
        // laid out by showing the window.
        window->show(); // rows need their real places to be clicked
        return *window;
    }

    template <typename T> T* control(const char* name) { return window->findChild<T*>(QString::fromUtf8(name)); }
    SuperlistboxEx* list() { return control<SuperlistboxEx>("超级列表框EX1"); }
    EditboxEx* box(const char* name) { return control<EditboxEx>(name); }
    void setBox(const char* name, const std::string& text) { box(name)->setText(QString::fromStdString(text)); }
    std::string text(const char* name) { return box(name)->text().toStdString(); }
    std::string summary() { return control<LabelEx>("标签_奖项需要人数")->text().toStdString(); }
    void click(const char* button) { QTest::mouseClick(control<SuperbuttonEx>(button), Qt::LeftButton); }
    void chooseAddMode() { QTest::mouseClick(control<RadiobuttonsEx>("单选框_增加"), Qt::LeftButton); }
    // The row is 1-based, so it maps to model row row - 1. Column 1 is clicked at its centre
    // through the viewport, as a real mouse press would be.
    void clickRow(int row)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(row - 1, 1)).center());
    }
    std::vector<std::string> row(int number)
    {
        std::vector<std::string> cells;
        for (int c = 1; c <= list()->columnCount(); ++c)
            cells.push_back(list()->cellString(number, c));
        return cells;
    }
    std::string levels()
    {
        return folder.query("select id, jiangxiang, renshu, lunshu, jiangpin, txt from jiangxiang");
    }
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> out;
        for (const auto* name : {"编辑框_奖项名称", "编辑框_人数", "编辑框_轮数", "编辑框_奖品", "编辑框_备注"})
            out.push_back(text(name));
        return out;
    }
    // Reading this with no box shown is undefined, so callers first check that one was shown.
    const MessageBoxRequest& lastBox() { return fakes.messageBox.shown.back(); }

    std::unique_ptr<AwardLevelWindow> window;
};

TEST_F(AwardLevelWindowTest, OpensInModifyModeWithTheLevelsInTableOrderAndTheirNeeds)
{
    addLevel("三等奖", "3", "2", "保温杯", "先抽");
    addLevel("一等奖", "5", "1");
    folder.execSql("update jiangxiang set txt = null where id = 2");
    open();

    EXPECT_EQ(window->windowTitle(), "奖项设置");
    EXPECT_EQ(control<WindowEx>("窗口EX1")->title(), "奖项设置");
    EXPECT_TRUE(control<RadiobuttonsEx>("单选框_修改")->isChecked());
    EXPECT_FALSE(control<RadiobuttonsEx>("单选框_增加")->isChecked());
    // Both number boxes carry the same input filter value.
    EXPECT_EQ(box("编辑框_人数")->inputFilter(), 492);
    EXPECT_EQ(box("编辑框_轮数")->inputFilter(), 492);
    // The boxes open with these texts whatever the table holds: neither row's values appear in
    // them.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"一等奖", "1", "1", "洗衣机", ""}));

    const std::vector<std::pair<QString, int>> columns = {{"序号", 50}, {"奖项名称", 100}, {"人数", 80},
                                                          {"轮数", 50}, {"奖品", 110},     {"备注", 150}};
    ASSERT_EQ(list()->columnCount(), 6);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(list()->columnTitle(c), columns[c - 1].first);
        EXPECT_EQ(list()->columnWidth(c), columns[c - 1].second);
    }
    ASSERT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "三等奖", "3", "2", "保温杯", "先抽"}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"2", "一等奖", "5", "1", "奖品", ""}));
    EXPECT_EQ(list()->selection(), 0);
    // The basic need sums 人数 (3 + 5 = 8), and the total sums 人数 × 轮数 (3×2 + 5×1 = 11).
    EXPECT_EQ(summary(), "当前基本需要[ 8 ]人,总大概需要[ 11 ]人");
}

TEST_F(AwardLevelWindowTest, SummaryCutsEachRowAndNeverWraps)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> levels; // 人数, 轮数
        std::string expected;
    };
    // Texts that are not numbers count as 0. "abc" adds nothing to the basic need, and an empty 轮数
    // makes its row's total 0. 人数 is cut to an integer for the basic sum, since 2.5 gives 2 + 2 =
    // 4.
    const std::vector<Case> cases = {
        {{}, "当前基本需要[ 0 ]人,总大概需要[ 0 ]人"},
        // 2.5 x 3 = 7.5 is cut per row: 7 + 7 rather than 15.
        {{{"2.5", "3"}, {"2.5", "3"}}, "当前基本需要[ 4 ]人,总大概需要[ 14 ]人"},
        {{{"abc", "9"}, {"4", ""}}, "当前基本需要[ 4 ]人,总大概需要[ 0 ]人"},
        // Past 32 bits the sums go on rather than turn negative.
        {{{"3000000000", "1"}, {"3000000000", "2"}}, "当前基本需要[ 6000000000 ]人,总大概需要[ 9000000000 ]人"},
    };
    for (const Case& c : cases) {
        // Each case empties the table and opens a new window, because the summary is computed only
        // when the window opens.
        folder.execSql("delete from jiangxiang");
        for (const auto& [winners, rounds] : c.levels)
            addLevel("奖", winners, rounds);
        open();
        EXPECT_EQ(summary(), c.expected) << c.levels.size();
    }
}

TEST_F(AwardLevelWindowTest, SaveRefusalsComeInOrderAndWriteNothing)
{
    addLevel("特等奖", "1", "1");
    struct Case {
        bool addMode;
        bool rowSelected;
        std::vector<std::string> boxes; // name, 人数, 轮数
        std::string refusal;
    };
    // These cases fix the order of checks. An empty name, 人数 or 轮数 is reported before a missing
    // selection in modify mode. Then 人数 below 1 is reported, with "00" counting as 0, and only
    // after that 轮数 below 1, since the fifth case has both at 0 and names 人数.
    const std::vector<Case> cases = {
        {false, false, {"奖", "", "0"}, "\r\n\r\n请输入相关信息后在增加！"},
        {true, false, {"", "1", "1"}, "\r\n\r\n请输入相关信息后在增加！"},
        {true, true, {"奖", "1", ""}, "\r\n\r\n请输入相关信息后在增加！"},
        {false, false, {"奖", "0", "0"}, "\r\n\r\n请选中下方信息后在修改！"},
        {false, true, {"奖", "0", "0"}, "\r\n\r\n人数不得小于1"},
        {true, false, {"奖", "00", "1"}, "\r\n\r\n人数不得小于1"},
        {true, false, {"奖", "1", "0"}, "\r\n\r\n轮数不得小于1"},
    };
    const std::string before = levels();
    for (const Case& c : cases) {
        open();
        if (c.addMode)
            chooseAddMode();
        // Setting the selection in code does not copy the row into the boxes, so the boxes hold
        // only the texts set below.
        list()->setSelection(c.rowSelected ? 1 : 0);
        setBox("编辑框_奖项名称", c.boxes[0]);
        setBox("编辑框_人数", c.boxes[1]);
        setBox("编辑框_轮数", c.boxes[2]);
        // Cleared so that exactly one box is counted per case, whatever opening showed.
        fakes.messageBox.shown.clear();
        click("超级按钮EX2");
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(lastBox().title, "告警 :");
        EXPECT_EQ(lastBox().text, c.refusal);
        EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
        EXPECT_EQ(lastBox().owner, window.get());
        EXPECT_FALSE(lastBox().bodyPicture.isEmpty());
        // A refused save leaves the selection where it was.
        EXPECT_EQ(list()->selection(), c.rowSelected ? 1 : 0);
    }
    EXPECT_EQ(levels(), before);
}

TEST_F(AwardLevelWindowTest, AddStoresTheBoxesAsTypedAndReloadsTheList)
{
    addLevel("特等奖", "1", "1");
    open();
    chooseAddMode();
    click("超级按钮EX2");
    // Both clicks save the opening default texts, which become rows 2 and 3.
    click("超级按钮EX2"); // no uniqueness check: a second identical level
    setBox("编辑框_奖项名称", "  ");
    setBox("编辑框_奖品", "O'Neil's 礼包");
    // Quotes and SQL text in a box must come back verbatim in the table, as the expected rows
    // show. Likewise, a name of only spaces counts as filled and is not trimmed.
    setBox("编辑框_备注", "x'); delete from jiangxiang; --");
    click("超级按钮EX2");

    EXPECT_EQ(levels(), "1,特等奖,1,1,奖品,|2,一等奖,1,1,洗衣机,|3,一等奖,1,1,洗衣机,|"
                        "4,  ,1,1,O'Neil's 礼包,x'); delete from jiangxiang; --");
    ASSERT_EQ(fakes.messageBox.shown.size(), 3u);
    for (const auto& shown : fakes.messageBox.shown) {
        EXPECT_EQ(shown.title, "提醒 :");
        EXPECT_EQ(shown.text, "\r\n\r\n操作成功！");
        EXPECT_EQ(shown.captions, std::vector<std::string>{"确定"});
    }
    ASSERT_EQ(list()->rowCount(), 4);
    EXPECT_EQ(row(4),
              (std::vector<std::string>{"4", "  ", "1", "1", "O'Neil's 礼包", "x'); delete from jiangxiang; --"}));
    EXPECT_EQ(text("编辑框_奖项名称"), "  ") << "the boxes keep their texts";
    EXPECT_EQ(summary(), "当前基本需要[ 1 ]人,总大概需要[ 1 ]人") << "computed at opening only";
}

TEST_F(AwardLevelWindowTest, RowClickCopiesOnlyInModifyMode)
{
    addLevel("三等奖", "3", "2", "保温杯", "先抽");
    addLevel("二等奖", "2", "1", "音箱", "后抽");
    open();
    clickRow(2);
    EXPECT_EQ(list()->selection(), 2);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"二等奖", "2", "1", "音箱", "后抽"}));

    // In add mode a click still moves the selection but leaves the boxes with the last copied
    // texts.
    chooseAddMode();
    clickRow(1);
    EXPECT_EQ(list()->selection(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"二等奖", "2", "1", "音箱", "后抽"}));
}

TEST_F(AwardLevelWindowTest, ModifyUpdatesTheClickedLevelAndThenNeedsANewSelection)
{
    addLevel("三等奖", "3", "2", "保温杯", "先抽");
    addLevel("二等奖", "2", "1", "音箱", "后抽");
    open();
    clickRow(2);
    setBox("编辑框_人数", "4");
    setBox("编辑框_备注", "改'过");
    click("超级按钮EX2");

    EXPECT_EQ(levels(), "1,三等奖,3,2,保温杯,先抽|2,二等奖,4,1,音箱,改'过");
    EXPECT_EQ(fakes.messageBox.shown.back().text, "\r\n\r\n操作成功！");
    EXPECT_EQ(row(2)[2], "4");
    // A successful modify clears the selection, so the next save is refused until a row is clicked
    // again.
    EXPECT_EQ(list()->selection(), 0);

    click("超级按钮EX2");
    EXPECT_EQ(lastBox().text, "\r\n\r\n请选中下方信息后在修改！");
}

TEST_F(AwardLevelWindowTest, AFailedSaveShowsTheDatabaseErrorAndKeepsTheList)
{
    addLevel("三等奖", "3", "2");
    // The trigger makes any update fail with this message, and the failure box then shows the
    // error number and message.
    folder.execSql("create trigger refuse before update on jiangxiang begin select raise(abort, '不许改'); end");
    open();
    clickRow(1);
    setBox("编辑框_奖项名称", "新名");
    click("超级按钮EX2");

    EXPECT_EQ(lastBox().title, "告警 :");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作失败！19不许改");
    EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
    // On failure the selection, the list row and the typed box text all stay as they were.
    EXPECT_EQ(list()->selection(), 1);
    EXPECT_EQ(row(1)[1], "三等奖");
    EXPECT_EQ(text("编辑框_奖项名称"), "新名");
}

TEST_F(AwardLevelWindowTest, DeleteAsksFirstAndTakesOutOnlyTheOneRow)
{
    addLevel("三等奖", "3", "2");
    addLevel("二等奖", "2", "1");
    addLevel("一等奖", "1", "1");
    folder.execSql("insert into choujiang_lb(名称, 兑奖代号, 必中待定, 必中轮数) values ('张三', '001', '2', '1'), "
                   "('李四', '002', '3', '1'), ('王五', '003', '2', '2');"
                   "insert into lb_zhongjiang(yh_id, 奖项, 抽奖方式) values (1, 2, '等级抽奖')");
    open();

    click("超级按钮_删除");
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "no row selected: nothing at all";

    clickRow(2);
    // Answer 2 picks the second caption, and the row count shows that nothing was deleted.
    fakes.messageBox.setNextAnswer(2);
    click("超级按钮_删除");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(lastBox().title, "提醒 :");
    EXPECT_EQ(lastBox().text, "\r\n\r\n是否要删除当前选择的！");
    EXPECT_EQ(lastBox().captions, (std::vector<std::string>{"确定", "取消"}));
    EXPECT_EQ(list()->rowCount(), 3);

    // A row renamed behind the list's back keeps its old name: the list must not be reloaded.
    folder.execSql("update jiangxiang set jiangxiang = '改名' where id = 1");
    int rowsWhenBoxShown = -1;
    // Records the row count at the moment the success box appears, to pin the order of removal and
    // message.
    fakes.messageBox.onShow = [&](const MessageBoxRequest&) { rowsWhenBoxShown = list()->rowCount(); };
    click("超级按钮_删除");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    EXPECT_EQ(rowsWhenBoxShown, 2) << "the row goes before the success box";
    EXPECT_EQ(row(1)[1], "三等奖");
    EXPECT_EQ(row(2)[1], "一等奖");
    EXPECT_EQ(folder.query("select id from jiangxiang"), "1|3");
    // Only participants reserved for the deleted level id 2 are reset to 0,0. The one reserved for
    // level 3 keeps its values.
    EXPECT_EQ(folder.query("select 必中待定, 必中轮数 from choujiang_lb order by id"), "0,0|3,1|0,0")
        << "the deleted level's reservations go with it, the others stay";
    EXPECT_EQ(folder.query("select 奖项 from lb_zhongjiang"), "2") << "result rows keep their reference";
    // The summary still shows the three opening rows (3+2+1 = 6 and 6+2+1 = 9), because it is not
    // recomputed after a delete.
    EXPECT_EQ(summary(), "当前基本需要[ 6 ]人,总大概需要[ 9 ]人");
}

TEST_F(AwardLevelWindowTest, AFailedDeleteKeepsTheRow)
{
    addLevel("三等奖", "3", "2");
    folder.execSql("insert into choujiang_lb(名称, 兑奖代号, 必中待定, 必中轮数) values ('张三', '001', '1', '1');"
                   "create trigger refuse before delete on jiangxiang begin select raise(abort, '不许删'); end");
    open();
    clickRow(1);
    click("超级按钮_删除");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作失败！19不许删");
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(folder.query("select count(*) from jiangxiang"), "1");
    // The reservation reset and the level delete run together, so the refused delete also undoes
    // the reset.
    EXPECT_EQ(folder.query("select 必中待定, 必中轮数 from choujiang_lb"), "1,1") << "one transaction: all or nothing";
}

TEST_F(AwardLevelWindowTest, ExitClosesTheWindow)
{
    open();
    ASSERT_TRUE(window->isVisible());
    click("超级按钮EX1");
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace sortivo::test

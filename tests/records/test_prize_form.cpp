#include "common/DataAccess.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"
#include "records/PrizeForm.h"
#include "records/PrizeParticipantWindow.h"
#include "support/DatabaseFixture.h"

#include <QTest>
#include <memory>

namespace sortivo::test
{
namespace
{

// What the form needs of the window that opens it: the two mode buttons and the prize list, reloaded
// from the database the way that window reloads it.
class StandInOpener : public QDialog
{
public:
    // Places the controls under the object names the form looks them up by. The ten titled columns
    // give the layout the tests rely on: column 1 holds the id, column 2 the name and column 6 the
    // probability.
    explicit StandInOpener(Program& program) : m_program(program)
    {
        add = placeControl<RadiobuttonsEx>(this, "单选框_增加", 35, 64, 101, 24);
        modify = placeControl<RadiobuttonsEx>(this, "单选框_修改", 191, 64, 101, 24);
        list = placeControl<SuperlistboxEx>(this, "超级列表框EX1", 15, 141, 603, 348);
        for (const char* title :
             {"id", "名称", "规格", "单位", "数量", "抽中概率", "状态", "记录时间", "累计抽中", "商品介绍"})
            list->insertColumn(50, QString::fromUtf8(title));
    }
    void reload()
    {
        // Counts every call, so tests can tell whether a save reloaded the list and how often.
        ++reloads;
        list->removeAllRows();
        // Each record becomes one appended row, filled from column 1 onward in the order of the
        // field names, so the table's id lands in column 1.
        readRows(m_program, "select * from jiangpin_lb", [this](const SqliteDataset& record, int) {
            const int row = list->appendRow();
            int column = 1;
            for (const char* field :
                 {"id", "name", "规格", "单位", "数量", "抽中概率", "状态", "时间", "累计", "商品介绍"})
                list->setCellText(row, column++, record.ReadText(field));
        });
        list->repaint();
    }
    // Only the probability cell is set, which is all the total label in the first test is derived
    // from; the other cells stay empty.
    void addRow(const std::string& probability) { list->setCellText(list->appendRow(), 6, probability); }

    RadiobuttonsEx* add;
    RadiobuttonsEx* modify;
    SuperlistboxEx* list;
    int reloads = 0;

private:
    Program& m_program;
};

class PrizeFormTest : public DatabaseFixture
{
protected:
    // The opener is declared before the form, so it is built first and destroyed last; the form it
    // is handed to never outlives it.
    PrizeFormTest() : opener(program) {}

    // The text is pasted verbatim between the parentheses. It must therefore be nine quoted SQL
    // literals in the listed column order, and the id is left to the table, which gives 1 to the
    // first prize of a fresh database.
    void addPrize(const std::string& values)
    {
        folder.execSql(
            "insert into jiangpin_lb(name, 规格, 单位, 数量, 抽中概率, 状态, 时间, 累计, 商品介绍) values (" + values +
            ")");
    }
    // The mode button must be checked before construction because the form is built from the
    // opener's state. Assigning to form destroys any earlier form, so box() and save() always
    // reach the latest one.
    PrizeForm& open(bool adding)
    {
        (adding ? opener.add : opener.modify)->setChecked(true);
        form = std::make_unique<PrizeForm>(program, opener, [this] { opener.reload(); });
        return *form;
    }

    EditboxEx* box(const char* name) { return form->findChild<EditboxEx*>(QString::fromUtf8(name)); }
    void setBox(const char* name, const std::string& text) { box(name)->setText(QString::fromStdString(text)); }
    // The fixed order is name, spec, unit, quantity, probability and description, and every
    // expected vector below follows it.
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> out;
        for (const auto* name :
             {"编辑框_名称", "编辑框_规格", "编辑框_单位", "编辑框_数量", "编辑框_概率", "编辑框_介绍"})
            out.push_back(box(name)->text().toStdString());
        return out;
    }
    std::string totalLabel() { return form->findChild<LabelEx*>("标签_概率总和")->text().toStdString(); }
    void save() { QTest::mouseClick(form->findChild<SuperbuttonEx*>("超级按钮_确定"), Qt::LeftButton); }
    // Rows come back joined by '|' and columns by ',', with an empty field showing as nothing
    // between two commas.
    std::string prizes()
    {
        return folder.query("select id, name, 规格, 单位, 数量, 抽中概率, 状态, 时间, 累计, 商品介绍 from jiangpin_lb");
    }
    // The most recent box recorded by the fake; only meaningful after at least one box was shown.
    const MessageBoxRequest& lastBox() { return fakes.messageBox.shown.back(); }

    StandInOpener opener;
    std::unique_ptr<PrizeForm> form;
};

TEST_F(PrizeFormTest, TotalCutsAfterEveryAdditionOfTheListedProbabilities)
{
    struct Case {
        std::vector<std::string> probabilities;
        std::string expected;
    };
    // The total is truncated after each addition: 10.5 gives 10, 10 + 20.7 gives 30, and 30 + 30.9
    // gives 60. The remainder is 100 minus that total, so it goes negative above 100, and text or
    // empty cells count as 0.
    const std::vector<Case> cases = {
        {{}, "%  中奖概率为:0%\r\n不中奖概率为:100%"},
        {{"10.5", "20.7", "30.9"}, "%  中奖概率为:60%\r\n不中奖概率为:40%"},
        {{"60", "60"}, "%  中奖概率为:120%\r\n不中奖概率为:-20%"},
        // 10 + -0.5 is cut to 9 at once, not kept as 10 + trunc(-0.5).
        {{"10", "-0.5", "abc", ""}, "%  中奖概率为:9%\r\n不中奖概率为:91%"},
    };
    for (const Case& c : cases) {
        // The list is rebuilt before each open() because the label is computed only when the form
        // is constructed.
        opener.list->removeAllRows();
        for (const std::string& p : c.probabilities)
            opener.addRow(p);
        open(true);
        EXPECT_EQ(totalLabel(), c.expected) << c.probabilities.size();
    }
}

TEST_F(PrizeFormTest, AddStoresANewPrizeEmptiesTheBoxesAndReloadsTheListBeforeTheBox)
{
    // One stored prize with probability 5 makes the opening total 5% and gives the saved prize id
    // 2.
    addPrize("'旧', '', '个', '1', '5', '1', '2014-1-1', '7', ''");
    opener.reload();
    open(true);
    EXPECT_EQ(form->windowTitle(), "奖品增加");
    EXPECT_EQ(form->findChild<WindowEx*>("窗口EX1")->title(), "奖品增加");
    // A new add form starts with quantity 0 and probability 1, and these defaults are what gets
    // stored when only name and unit are typed.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"", "", "", "0", "1", ""}));
    EXPECT_EQ(box("编辑框_数量")->inputFilter(), 480);
    EXPECT_EQ(box("编辑框_概率")->inputFilter(), 352);
    EXPECT_EQ(totalLabel(), "%  中奖概率为:5%\r\n不中奖概率为:95%");

    setBox("编辑框_名称", "保温杯");
    setBox("编辑框_单位", "个");
    int listedWhenBoxShown = -1;
    // Records the row count at the moment the success box appears: 2 rows proves the list was
    // reloaded before the box, not after.
    fakes.messageBox.onShow = [&](const MessageBoxRequest&) { listedWhenBoxShown = opener.list->rowCount(); };
    save();

    EXPECT_EQ(prizes(), "1,旧,,个,1,5,1,2014-1-1,7,|2,保温杯,,个,0,1,0,2015-12-29,0,");
    EXPECT_EQ(boxTexts(), std::vector<std::string>(6, ""));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(lastBox().title, "提醒 :");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    EXPECT_EQ(lastBox().captions, std::vector<std::string>{"确定"});
    EXPECT_EQ(lastBox().owner, form.get());
    EXPECT_EQ(listedWhenBoxShown, 2);
    // Row 2, column 2 is the new prize's name in the reloaded list.
    EXPECT_EQ(opener.list->cellString(2, 2), "保温杯");
    EXPECT_EQ(totalLabel(), "%  中奖概率为:5%\r\n不中奖概率为:95%") << "computed at opening only";

    // The emptied boxes refuse the next save.
    save();
    // After a successful add the boxes are empty, so the required-box check refuses this second
    // save and the count stays at 2.
    EXPECT_EQ(lastBox().text, "\r\n\r\n请输入全部内容后在增加！");
    EXPECT_EQ(folder.query("select count(*) from jiangpin_lb"), "2");
}

TEST_F(PrizeFormTest, EveryRequiredBoxIsCheckedButBlanksAndTheOptionalBoxesPass)
{
    // Each pass blanks one required box while the spec and description boxes stay empty. Every
    // pass must still be refused with the same warning.
    for (const char* emptied : {"编辑框_名称", "编辑框_单位", "编辑框_概率", "编辑框_数量"}) {
        open(true);
        setBox("编辑框_名称", "奖");
        setBox("编辑框_单位", "个");
        setBox(emptied, "");
        save();
        EXPECT_EQ(lastBox().title, "告警 :") << emptied;
        EXPECT_EQ(lastBox().text, "\r\n\r\n请输入全部内容后在增加！") << emptied;
        EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"}) << emptied;
    }
    // A refused save neither reloads the opener nor writes a row.
    EXPECT_EQ(opener.reloads, 0);
    EXPECT_EQ(folder.query("select count(*) from jiangpin_lb"), "0");

    // A box holding only a blank counts as filled, and the quantity " 9 " is stored as 9.
    open(true);
    setBox("编辑框_名称", " ");
    setBox("编辑框_单位", " ");
    setBox("编辑框_数量", " 9 ");
    setBox("编辑框_概率", "0.5");
    save();
    EXPECT_EQ(prizes(), "1, ,, ,9,0.5,0,2015-12-29,0,") << "the stock is stored as the number alone";
}

TEST_F(PrizeFormTest, AStockThatIsNotAWholeNumberIsRefusedInBothModes)
{
    addPrize("'音箱', '', '个', '5', '5', '0', '2014-1-1', '0', ''");
    opener.reload();
    // A row is selected so that in modify mode the only reason left to refuse is the quantity.
    opener.list->setSelection(1);
    const int reloads = opener.reloads;
    for (const bool adding : {true, false}) {
        // Covers leading and trailing letters, a fraction, a sign, a lone blank and full-width
        // digits; each must give the same warning.
        for (const char* quantity : {"x9", "9x", "1.5", "-1", " ", "１２"}) {
            SCOPED_TRACE(quantity);
            open(adding);
            setBox("编辑框_名称", "奖");
            setBox("编辑框_单位", "个");
            setBox("编辑框_数量", quantity);
            save();
            EXPECT_EQ(lastBox().title, "告警 :");
            EXPECT_EQ(lastBox().text, "\r\n\r\n数量只能是数字！");
            EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
            EXPECT_EQ(lastBox().bodyPicture, "picture");
        }
    }
    // None of the twelve refusals reloads the list or changes the stored prize.
    EXPECT_EQ(opener.reloads, reloads);
    EXPECT_EQ(prizes(), "1,音箱,,个,5,5,0,2014-1-1,0,");
}

TEST_F(PrizeFormTest, TheBoxesTakeOnlyWhatTheirFiltersAllow)
{
    open(true);
    box("编辑框_数量")->clear();
    // Typed keys pass through the box filters: the quantity box drops '.' and ' ' but keeps 'a',
    // while the probability box keeps '.' and drops ' ' and '%'.
    QTest::keyClicks(box("编辑框_数量"), "1.5 a");
    EXPECT_EQ(box("编辑框_数量")->text(), "15a");
    box("编辑框_概率")->clear();
    QTest::keyClicks(box("编辑框_概率"), "0.5 %");
    EXPECT_EQ(box("编辑框_概率")->text(), "0.5");
}

TEST_F(PrizeFormTest, ModifyUpdatesTheOpenedPrizeOnEverySave)
{
    addPrize("'笔记本', '14寸', '台', '1', '0.5', '1', '2014-1-1', '3', '轻薄'");
    addPrize("'音箱', '便携', '个', '5', '5', '0', '2014-1-1', '0', '防水'");
    opener.reload();
    // Row 2 is the second prize, and the form opened in modify mode is filled from it.
    opener.list->setSelection(2);
    open(false);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"音箱", "便携", "个", "5", "5", "防水"}));

    // The apostrophe must reach the database intact.
    setBox("编辑框_名称", "King's 音箱");
    setBox("编辑框_数量", "4");
    save();
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    // Two reloads: the one made by the test before opening and the one made by this save.
    EXPECT_EQ(opener.reloads, 2);
    // A selection of 0 means no row is selected after the reload.
    EXPECT_EQ(opener.list->selection(), 0);
    EXPECT_EQ(boxTexts()[0], "King's 音箱") << "modify keeps the boxes";

    // The reload left no row selected: the next save still belongs to the prize on the form.
    setBox("编辑框_概率", "6.5");
    save();
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    EXPECT_EQ(prizes(), "1,笔记本,14寸,台,1,0.5,1,2014-1-1,3,轻薄|2,King's 音箱,便携,个,4,6.5,0,2014-1-1,0,防水");
}

TEST_F(PrizeFormTest, ModifyWithoutAPrizeIsRefused)
{
    addPrize("'音箱', '便携', '个', '5', '5', '0', '2014-1-1', '0', '防水'");
    opener.reload();
    open(false);
    // With no row selected, a modify form shows the same defaults as an add form.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"", "", "", "0", "1", ""}));
    setBox("编辑框_名称", "新");
    setBox("编辑框_单位", "个");
    save();
    EXPECT_EQ(lastBox().title, "告警 :");
    EXPECT_EQ(lastBox().text, "\r\n\r\n请选中下方信息后在修改！");
    // The single reload is the test's own; the refused save adds none.
    EXPECT_EQ(opener.reloads, 1);
    EXPECT_EQ(folder.query("select name from jiangpin_lb"), "音箱");
}

TEST_F(PrizeFormTest, AFailedWriteShowsTheErrorAndChangesNothing)
{
    // The trigger aborts every insert, so the save's write fails with this message.
    folder.execSql("create trigger refuse before insert on jiangpin_lb begin select raise(abort, '库存已满'); end");
    open(true);
    setBox("编辑框_名称", "保温杯");
    setBox("编辑框_单位", "个");
    save();
    EXPECT_EQ(lastBox().title, "告警 :");
    EXPECT_EQ(lastBox().text, "\r\n\r\n操作失败！19库存已满");
    EXPECT_EQ(lastBox().captions, std::vector<std::string>{"关闭"});
    // A failed write keeps the typed texts in the boxes and leaves the list unreloaded.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"保温杯", "", "个", "0", "1", ""}));
    EXPECT_EQ(opener.reloads, 0);
}

TEST_F(PrizeFormTest, ExitClosesTheForm)
{
    open(true);
    form->show();
    // 超级按钮EX1 is the exit button; clicking it must hide the shown form.
    QTest::mouseClick(form->findChild<SuperbuttonEx*>("超级按钮EX1"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

// Against the real opener, once it holds its mode buttons and prize list.
TEST_F(PrizeFormTest, AddingThroughTheRealOpenerShowsTheNewPrizeInItsList)
{
    PrizeParticipantWindow window(program, nullptr);
    auto* add = window.findChild<RadiobuttonsEx*>("单选框_增加");
    auto* list = window.findChild<SuperlistboxEx*>("超级列表框EX1");
    if (!add || !list)
        GTEST_SKIP() << "the opener has no mode buttons or list yet";
    window.loadPrizeWarehouse();
    add->setChecked(true);
    PrizeForm realForm(program, window);
    realForm.findChild<EditboxEx*>("编辑框_名称")->setText("保温杯");
    realForm.findChild<EditboxEx*>("编辑框_单位")->setText("个");
    QTest::mouseClick(realForm.findChild<SuperbuttonEx*>("超级按钮_确定"), Qt::LeftButton);

    EXPECT_EQ(lastBox().text, "\r\n\r\n操作成功！");
    // The database starts empty, so the new prize is the list's only row.
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->cellString(1, 2), "保温杯");
}

} // namespace
} // namespace sortivo::test

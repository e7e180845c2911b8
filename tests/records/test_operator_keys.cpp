// The management windows driven as the operator drives them: clicks at the controls' points on their
// windows, keys to the focus, the real message box.
#include "platform/KitMessageBox.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "records/AwardLevelWindow.h"
#include "records/ParticipantForm.h"
#include "records/PrizeForm.h"
#include "records/PrizeParticipantWindow.h"
#include "records/WinnersWindow.h"
#include "support/DatabaseFixture.h"
#include "support/SmallEvent.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

namespace sortivo::test
{
namespace
{

class OperatorKeysTest : public DatabaseFixture
{
protected:
    OperatorKeysTest()
    {
        program.services.messageBox = &realBox;
        seedSmallEvent(folder, 2, 2);
        folder.execSql("UPDATE lb_zhongjiang SET 中奖后状态='1' WHERE id=1"); // the first win cancelled
    }

    static void clickRow(SuperlistboxEx* list, int row)
    {
        clickAt(list->viewport(), list->visualRect(list->model()->index(row - 1, 1)).center());
    }

    std::string rowCounts()
    {
        return folder.query(
            "select (select count(*) from jiangxiang), (select count(*) from choujiang_lb), "
            "(select count(*) from lb_zhongjiang), (select count(*) from lb_zhongjiang where 兑奖状态='1')");
    }

    KitMessageBox realBox;
};

TEST_F(OperatorKeysTest, TabToCancelThenEnterInAConfirmationDoesNothing)
{
    const struct {
        const char* button;
        std::function<std::unique_ptr<QDialog>(Program&)> open;
        int row; // selected first, 0 none
        const char* question;
    } cases[] = {
        {"超级按钮_清空所有数据", [](Program& p) { return std::make_unique<WinnersWindow>(p, nullptr); }, 0,
         "\n\n初始化后,所有抽奖数据将被重置！"},
        {"超级按钮_删除", [](Program& p) { return std::make_unique<AwardLevelWindow>(p, nullptr); }, 1,
         "\n\n是否要删除当前选择的！"},
        {"超级按钮_清空数据", [](Program& p) { return std::make_unique<PrizeParticipantWindow>(p, nullptr); }, 0,
         "\n\n清空后,所有抽奖数据将被删除！"},
        {"超级按钮_初始化", [](Program& p) { return std::make_unique<PrizeParticipantWindow>(p, nullptr); }, 0,
         "\n\n初始化后,所有抽奖数据将被重置！"},
    };
    const std::string before = rowCounts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto window = showActive(c.open(program));
        if (c.row)
            clickRow(window->findChild<SuperlistboxEx*>("超级列表框EX1"), c.row);
        // Whatever shows after the question (a success box) is closed, so the test goes on.
        BoxAnswerer boxes([](QDialog& box, int number) {
            if (number > 1)
                return box.reject();
            pressKey(Qt::Key_Tab);
            pressKey(Qt::Key_Return);
        });
        clickAt(window->findChild<QWidget*>(QString::fromUtf8(c.button)));
        EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.question)});
        EXPECT_EQ(rowCounts(), before);
    }
}

TEST_F(OperatorKeysTest, EnterThatClosesARefusalBoxDoesNotOpenItAgain)
{
    auto window = showActive(std::make_unique<WinnersWindow>(program, nullptr));
    auto* list = window->findChild<SuperlistboxEx*>("超级列表框EX1");
    ASSERT_EQ(list->cellString(1, 1), "1");
    clickRow(list, 1); // the cancelled result: its redeem is refused

    // Enter's press closes the box; its release comes back to the list.
    BoxAnswerer boxes([](QDialog& box, int number) {
        if (number > 1)
            return box.reject();
        keyDown(Qt::Key_Return);
    });
    keyDown(Qt::Key_Return);
    keyUp(Qt::Key_Return); // the list acts on the release
    ASSERT_EQ(boxes.count(), 1);
    // The window system gives the focus back to the window below the box (off screen, nothing does).
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), list);
    keyUp(Qt::Key_Return);
    EXPECT_EQ(boxes.texts, QStringList{"\n\n该用户已经被取消兑奖!"});
    EXPECT_EQ(rowCounts(), "2,2,2,0");
}

// Held on a row as the window system delivers it (repeats, some unflagged), Enter redeems on its release
// only, through the confirmation, which the held key never answers.
TEST_F(OperatorKeysTest, EnterHeldOnARowAsksOnceAndTheHoldNeverAnswers)
{
    auto window = showActive(std::make_unique<WinnersWindow>(program, nullptr));
    auto* list = window->findChild<SuperlistboxEx*>("超级列表框EX1");
    ASSERT_EQ(list->cellString(2, 11), "未兑奖");
    clickRow(list, 2);
    ASSERT_EQ(QApplication::focusWidget(), list);

    QStringList asked; // the boxes open once the key is up
    holdKey(Qt::Key_Return, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked << box->findChild<QLabel*>("messageText")->text();
        box->reject();
    });
    EXPECT_EQ(asked, QStringList{"\n\n是否要兑现该奖项！"});
    EXPECT_EQ(rowCounts(), "2,2,2,0");
}

TEST_F(OperatorKeysTest, WindowsOpenWithTheFocusInTheirFirstEditBoxAndPicturesTakeNone)
{
    auto opener = std::make_unique<PrizeParticipantWindow>(program, nullptr);
    opener->findChild<QWidget*>("单选框_增加")->setProperty("checked", true);
    const struct {
        std::function<std::unique_ptr<QDialog>()> open;
        const char* firstBox;
    } cases[] = {
        {[&] { return std::make_unique<ParticipantForm>(program, *opener); }, "编辑框_名称"},
        {[&] { return std::make_unique<PrizeForm>(program, *opener); }, "编辑框_名称"},
        {[&] { return std::make_unique<AwardLevelWindow>(program, nullptr); }, "编辑框_备注"},
        {[&] { return std::make_unique<WinnersWindow>(program, nullptr); }, "编辑框_中奖列表搜索"},
        {[&] { return std::make_unique<PrizeParticipantWindow>(program, nullptr); }, "编辑框_搜索"},
    };
    for (const auto& c : cases) {
        auto window = showActive(c.open());
        SCOPED_TRACE(window->objectName().toStdString());
        QTest::keyClick(focusWindow(), 'a'); // typed text lands in the box, nothing switches
        auto* first = window->findChild<EditboxEx*>(QString::fromUtf8(c.firstBox));
        EXPECT_EQ(first->text(), "a");
        QStringList reached; // where Tab goes from there
        for (int tab = 0; tab < 40; ++tab) {
            pressKey(Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        for (const QString& name : reached)
            EXPECT_FALSE(name.startsWith(QString::fromUtf8("图片框")) || name == QString::fromUtf8("窗口EX1"))
                << name.toStdString();
    }
}

} // namespace
} // namespace sortivo::test

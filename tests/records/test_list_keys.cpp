// Keys in the windows' lists, as the operator gives them: Tab and Shift+Tab leave a list for the next or
// previous control and keep its selected row; the arrows move within it.
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/ToolbarEx.h"
#include "records/AwardLevelWindow.h"
#include "records/PrizeParticipantWindow.h"
#include "records/WinnersWindow.h"
#include "shell/MainWindow.h"
#include "support/DatabaseFixture.h"
#include "support/SmallEvent.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>

namespace sortivo::test
{
namespace
{

class ListKeysTest : public DatabaseFixture
{
protected:
    ListKeysTest() { seedSmallEvent(folder, 4, 4); }
};

// The focused control's name; a toolbar's button by its caption.
std::string focusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* button = qobject_cast<QToolButton*>(focus); button && button->objectName().isEmpty())
        return button->text().toStdString();
    return focus ? focus->objectName().toStdString() : std::string();
}

TEST_F(ListKeysTest, TabAndShiftTabLeaveAListAndKeepItsSelectedRow)
{
    const struct {
        std::function<std::unique_ptr<QWidget>(Program&)> open;
        const char* previous; // the controls before and after the list in Tab order
        const char* next;
    } cases[] = {
        {[](Program& p) { return std::make_unique<AwardLevelWindow>(p, nullptr); }, "编辑框_备注", "编辑框_奖项名称"},
        {[](Program& p) { return std::make_unique<PrizeParticipantWindow>(p, nullptr); }, "单选框_增加", "超级按钮EX1"},
        {[](Program& p) { return std::make_unique<WinnersWindow>(p, nullptr); }, "超级按钮_清空所有数据",
         "超级按钮EX1"},
        {[](Program& p) {
             auto main = std::make_unique<MainWindow>(p);
             main->show();
             clickAt(main->findChild<ToolbarEx*>("工具条EX1")->button(2)); // shows the level list
             return main;
         },
         "系统设置", "超级按钮EX1"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> window = c.open(program);
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(showActive(window.get()));
        auto* list = window->findChild<SuperlistboxEx*>("超级列表框EX1");
        ASSERT_GE(list->rowCount(), 3);
        std::string reached;
        for (int tab = 0; tab < 40 && QApplication::focusWidget() != list; ++tab) {
            pressKey(Qt::Key_Tab);
            reached += focusName() + ' ';
        }
        ASSERT_EQ(QApplication::focusWidget(), list) << "Tab never reached the list: " << reached;

        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        const int row = list->selection();
        ASSERT_GT(row, 0) << "the arrows selected no row";
        pressKey(Qt::Key_Up);
        EXPECT_EQ(list->selection(), row - 1) << "the arrows no longer move in the list";
        pressKey(Qt::Key_Down);

        pressKey(Qt::Key_Tab);
        EXPECT_EQ(focusName(), c.next);
        EXPECT_EQ(list->selection(), row);
        pressKey(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), list);
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), c.previous);
        EXPECT_EQ(list->selection(), row);
    }
}

} // namespace
} // namespace sortivo::test

// Quick clicks in the management windows as the operator gives them: at the controls' points on their
// windows, with the timestamps of a quick hand, and the real message box.
#include "platform/KitMessageBox.h"
#include "platform/kit/ComboboxEx.h"
#include "records/ParticipantForm.h"
#include "records/PrizeParticipantWindow.h"
#include "records/WinnersWindow.h"
#include "support/DatabaseFixture.h"
#include "support/SmallEvent.h"
#include "support/WindowInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

namespace sortivo::test
{
namespace
{

class OperatorClicksTest : public DatabaseFixture
{
protected:
    OperatorClicksTest()
    {
        program.services.messageBox = &realBox;
        program.bodyPicture = warningPictureBytes();
        seedSmallEvent(folder, 3, 2);
    }

    std::string rowCounts()
    {
        return folder.query("select (select count(*) from choujiang_lb), (select count(*) from lb_zhongjiang)");
    }

    KitMessageBox realBox;
};

TEST_F(OperatorClicksTest, AClickOnABoxButtonSoonAfterTheClickThatOpenedItActs)
{
    const struct {
        int button; // of the clear confirmation: 1 确定, 2 取消
        const char* rowsAfter;
    } cases[] = {{2, "2,2"}, {1, "2,0"}}; // 确定 last: it clears the register
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto window = showActive(std::make_unique<WinnersWindow>(program, nullptr));
        MouseClock clock;
        bool stayed = false;
        BoxAnswerer boxes([&](QDialog& box, int number) {
            if (number > 1)
                return box.reject(); // the success box
            clock.click(qobject_cast<KitMessageDialog*>(&box)->button(c.button), 150);
            stayed = box.isVisible();
            if (stayed)
                box.reject(); // so the test goes on
        });
        clock.click(window->findChild<QWidget*>("超级按钮_清空所有数据"), 0);
        ASSERT_GE(boxes.count(), 1);
        EXPECT_FALSE(stayed) << "the click on the box was dropped";
        EXPECT_EQ(rowCounts(), c.rowsAfter);
    }
}

TEST_F(OperatorClicksTest, AClickOnTheFormSoonAfterAPickInItsComboBoxListActs)
{
    auto opener = std::make_unique<PrizeParticipantWindow>(program, nullptr);
    opener->findChild<QWidget*>("单选框_增加")->setProperty("checked", true);
    // The list's item over the rounds box, then a click far from it (the exit) or at its very point.
    const struct {
        const char* clicked;
        bool samePoint;
    } cases[] = {{"超级按钮EX1", false}, {"编辑框_必中轮数", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        auto form = showActive(std::make_unique<ParticipantForm>(program, *opener));
        auto* combo = form->findChild<ComboboxEx*>("组合框_必中待定");
        auto* rounds = form->findChild<QWidget*>("编辑框_必中轮数");
        MouseClock clock;
        clock.click(combo, 0);
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible()) << "the list did not open";
        // The list takes a pick only once the click that opened it is well over.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        const QPoint overRounds = rounds->mapToGlobal(rounds->rect().center());
        const QModelIndex item = list->indexAt(list->viewport()->mapFromGlobal(overRounds));
        ASSERT_TRUE(item.isValid()) << "no item of the list lies over the rounds box";
        const QPoint pick = list->viewport()->mapFromGlobal(overRounds);
        clock.click(list->viewport(), 1000, pick);
        ASSERT_FALSE(list->isVisible()) << "the pick did not close the list";
        EXPECT_EQ(combo->currentIndex(), item.row() + 1);

        QWidget* target = form->findChild<QWidget*>(QString::fromUtf8(c.clicked));
        clock.click(target, 1150, c.samePoint ? target->mapFromGlobal(overRounds) : QPoint());
        if (c.samePoint)
            EXPECT_EQ(QApplication::focusWidget(), rounds) << "the click in the rounds box was dropped";
        else
            EXPECT_FALSE(form->isVisible()) << "the click on the exit was dropped";
    }
}

TEST_F(OperatorClicksTest, AClickInABoxBesideItsButtonsLeavesTheFocusWhereItWas)
{
    // Tab to 取消, a click elsewhere in the box, Enter: 取消 is chosen.
    const char* places[] = {"messageText", "messagePicture", "background"};
    const std::string before = rowCounts();
    for (const char* place : places) {
        SCOPED_TRACE(place);
        auto window = showActive(std::make_unique<WinnersWindow>(program, nullptr));
        bool cancelFocused = false;
        BoxAnswerer boxes([&](QDialog& box, int number) {
            if (number > 1)
                return box.reject();
            pressKey(Qt::Key_Tab);
            const bool background = std::string(place) == "background";
            QWidget* part = background ? &box : box.findChild<QWidget*>(QString::fromUtf8(place));
            ASSERT_NE(part, nullptr);
            clickAt(part, background ? QPoint(4, 4) : QPoint()); // the margin lies outside every part
            cancelFocused = QApplication::focusWidget() == qobject_cast<KitMessageDialog*>(&box)->button(2);
            pressKey(Qt::Key_Return);
        });
        clickAt(window->findChild<QWidget*>("超级按钮_清空所有数据"));
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(cancelFocused);
        EXPECT_EQ(rowCounts(), before);
    }
}

} // namespace
} // namespace sortivo::test

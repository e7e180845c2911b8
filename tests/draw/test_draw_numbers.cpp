// Draw numbers typed one after the other on the item draw screen, as the operator types them: keys at the
// focus, Enter to start and stop, and the real result box closed by Enter or by a click on its button.
#include "common/Settings.h"
#include "draw/ItemDrawScreen.h"
#include "platform/KitMessageBox.h"
#include "platform/kit/EditboxEx.h"
#include "support/DatabaseFixture.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <memory>

namespace sortivo::test
{
namespace
{

class DrawNumberTest : public DatabaseFixture
{
protected:
    DrawNumberTest()
    {
        program.services.messageBox = &realBox;
        program.random.setTickCount(&fakes.tickCount);
        for (const char* key : {"cjckzd", "cjesc", "wpjpzt"})
            set(key, "0");
        set("wpcjbh", "1");
        set("kjzdsd", ""); // only Enter stops the roll
        folder.execSql("insert into jiangpin_lb(name,数量,抽中概率,状态,累计) values ('cup','50','100','0','0')");
    }
    void set(const char* key, const std::string& value) { writeSetting(program.programFolder, key, value); }
    void openScreen()
    {
        screen = showActive(std::make_unique<ItemDrawScreen>(program, nullptr));
        ASSERT_EQ(QApplication::focusWidget(), number());
    }
    EditboxEx* number() const { return screen->findChild<EditboxEx*>(QStringLiteral("编辑框_抽奖编号")); }
    static void type(const char* digits)
    {
        for (const char* d = digits; *d; ++d)
            pressKey(Qt::Key(Qt::Key_0 + (*d - '0')));
    }
    // Enter at the focus. A box that it opened and that closed hands the focus back to the screen, as the
    // window system does (off screen, nothing does).
    void enter()
    {
        pressKey(Qt::Key_Return);
        if (!QApplication::activeWindow())
            showActive(screen.get());
    }
    std::string recorded() const { return folder.query("select 抽奖编号 from lb_zhongjiang order by id"); }

    KitMessageBox realBox;
    std::unique_ptr<ItemDrawScreen> screen;
};

TEST_F(DrawNumberTest, TheNextNumberTypedReplacesTheOneKeptFromTheLastDraw)
{
    const QString won = QStringLiteral("抽中了： cup");
    const QString used = QStringLiteral("【  该编号已经抽奖过  】 ");
    const struct {
        const char* how;
        bool click;   // every box closed by a click on its button, else by Enter
        bool retried; // Enter with the kept number before the next is typed
    } cases[] = {
        {"the result box closed by Enter", false, false},
        {"the result box closed by a click", true, false},
        {"after the kept number was refused, by Enter", false, true},
        {"after the kept number was refused, by a click", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        folder.execSql("delete from lb_zhongjiang");
        openScreen();
        BoxAnswerer boxes([&](QDialog& box, int) {
            if (c.click)
                clickAt(box.findChild<QPushButton*>());
            else
                pressKey(Qt::Key_Return);
        });
        type("4000001");
        enter();
        enter();
        if (c.retried)
            enter();
        EXPECT_EQ(QApplication::focusWidget(), number());
        EXPECT_EQ(number()->selectedText(), QStringLiteral("4000001")) << "kept, and replaced by what comes next";
        type("4000002");
        enter();
        enter();

        EXPECT_EQ(recorded(), "4000001|4000002");
        const QStringList shown = c.retried ? QStringList{won, used, won} : QStringList{won, won};
        EXPECT_EQ(boxes.texts, shown);
    }
}

// A click in the kept number places the caret where it lands, also when the click brings the focus back,
// so the operator can mend the number; Enter alone with it is still refused.
TEST_F(DrawNumberTest, AClickInTheKeptNumberPlacesTheCaretAndEnterAloneIsStillRefused)
{
    openScreen();
    BoxAnswerer boxes([](QDialog&, int) { pressKey(Qt::Key_Return); });
    type("4000001");
    enter();
    enter();
    ASSERT_EQ(number()->selectedText(), QStringLiteral("4000001"));
    pressKey(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), number());

    const QPoint afterTheNumber(number()->width() / 2, number()->height() / 2);
    clickAt(number(), afterTheNumber);
    ASSERT_EQ(QApplication::focusWidget(), number());
    EXPECT_FALSE(number()->hasSelectedText());
    EXPECT_EQ(number()->cursorPosition(), number()->cursorPositionAt(afterTheNumber));
    EXPECT_EQ(number()->cursorPosition(), 7);
    type("2");
    enter();
    enter();
    EXPECT_EQ(recorded(), "4000001|40000012");

    enter();
    EXPECT_EQ(recorded(), "4000001|40000012");
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("【  该编号已经抽奖过  】 "));
}

} // namespace
} // namespace sortivo::test

// The item draw screen: what it loads when it opens, its triggers, the draw numbers typed one after the
// other, closing it, its timer and its layout.
#include "common/Settings.h"
#include "draw/ItemDrawScreen.h"
#include "platform/KitMessageBox.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"
#include "platform/kit/WindowEx.h"
#include "support/DatabaseFixture.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace sortivo::test
{
namespace
{

// Fixture over DatabaseFixture that writes settings and one prize, then builds the screen only
// when a test calls open(), so a test can change settings first; the screen lives in the screen
// member until the fixture ends or a test resets it.
class ItemScreenTest : public DatabaseFixture
{
protected:
    // Every test starts with the four switches at "0" and kjzdsd empty, so the number entry and
    // tally stay hidden and the timer has no speed; each test turns on only what it checks.
    ItemScreenTest()
    {
        // The random source reads its ticks from the fake counter instead of a clock.
        program.random.setTickCount(&fakes.tickCount); // R 390 for the first draw
        for (const char* key : {"wpcjbh", "cjckzd", "cjesc", "wpjpzt"})
            set(key, "0");
        set("kjzdsd", "");
        // One prize, cup, with 数量 5 and 累计 0, so every draw has a prize to land on; the close
        // tests check that these two columns stay "5,0".
        folder.execSql("insert into jiangpin_lb(name,数量,抽中概率,状态,累计) values ('cup','5','100','0','0')");
    }

    // Writes into the settings under program.programFolder. Most settings are read as the screen
    // opens, so tests set them before open(). kjzdsd is changed after open() in the timer test and
    // still applies to the next draw.
    void set(const char* key, const std::string& value) { writeSetting(program.programFolder, key, value); }
    // Builds a new screen with no parent; assigning to screen destroys any earlier one.
    ItemDrawScreen& open()
    {
        screen = std::make_unique<ItemDrawScreen>(program, nullptr);
        return *screen;
    }
    // Finds a control by its UTF-8 object name. findChild returns nullptr when no child of that
    // type has the name, so a renamed control shows up as a null pointer in the test.
    template <typename Control> Control* find(const char* name) const
    {
        return screen->findChild<Control*>(QString::fromUtf8(name));
    }
    PictureEx* start() const { return find<PictureEx>("图片框_开始抽奖"); }
    EditboxEx* number() const { return find<EditboxEx>("编辑框_抽奖编号"); }
    // Text of the result label, which holds the cjts text or its fallback before any draw.
    std::string results() const { return find<LabelEx>("标签_中奖列表")->text().toStdString(); }
    // Count of recorded results as text; tests compare it as a string or convert it with
    // std::stoi.
    std::string resultCount() const { return folder.query("select count(*) from lb_zhongjiang"); }
    // Press and release at the control's centre with no modifiers, so the control's own mouse
    // handling runs as it would for a real click.
    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

    std::unique_ptr<ItemDrawScreen> screen;
};

TEST_F(ItemScreenTest, OpeningLoadsTitlesTextsAndState)
{
    set("wpname", "幸运大转盘");
    set("wpfname", "购物满100元即可抽奖一次！");
    set("cjts", "好礼等您来拿！");
    set("wpwzjts", "差一点点");
    program.itemDraw.pendingSql = "left from before";
    open();

    EXPECT_EQ(screen->objectName().toStdString(), "ItemDrawScreen");
    EXPECT_EQ(screen->windowTitle().toStdString(), "物品抽奖");
    // The screen opens at full size, as reported by screenWidth() and screenHeight().
    EXPECT_EQ(screen->geometry(), QRect(0, 0, screenWidth(), screenHeight()));
    EXPECT_EQ(find<LabelEx>("标签_标题")->text().toStdString(), "幸运大转盘");
    EXPECT_EQ(find<LabelEx>("标签_副标题")->text().toStdString(), "购物满100元即可抽奖一次！");
    EXPECT_EQ(find<LabelEx>("标签_抽奖状态")->text().toStdString(), "手一抖奖到手！笑一笑奖即到！祝你抽到大奖!");
    EXPECT_EQ(find<LabelEx>("标签_抽奖编号")->text().toStdString(), "抽奖编号：");
    EXPECT_EQ(results(), "好礼等您来拿！");
    // Tag "1" is the idle state of the start picture. A started draw sets "2" and a stop sets it
    // back, as the later tests show.
    EXPECT_EQ(start()->tag(), "1");
    EXPECT_EQ(program.itemDraw.drawMode, "物品抽奖");
    EXPECT_EQ(program.itemDraw.displayColumn, "name");
    EXPECT_EQ(program.itemDraw.afterResultText, "好礼等您来拿！");
    EXPECT_EQ(program.itemDraw.noPrizeText, "差一点点");
    // Exactly one hotkey is registered, on the screen, and the status label is the control it
    // notifies.
    ASSERT_EQ(fakes.hotkey.calls.size(), 1u);
    EXPECT_EQ(fakes.hotkey.calls[0].window, screen.get());
    EXPECT_EQ(fakes.hotkey.calls[0].notify, find<LabelEx>("标签_抽奖状态"));
    EXPECT_EQ(fakes.hotkey.calls[0].virtualKey, 117);
    // Hidden because the fixture leaves wpcjbh at "0".
    EXPECT_TRUE(number()->isHidden());
    EXPECT_TRUE(find<LabelEx>("标签_抽奖编号")->isHidden());
    // No tally columns while wpjpzt is "0".
    EXPECT_EQ(find<SuperlistboxEx>("超级列表框EX1")->columnCount(), 0);
    // The player is made ready as the screen opens, so the first draw's click does not build it; silent.
    EXPECT_EQ(fakes.music.prepared, 1);
    EXPECT_TRUE(fakes.music.calls.empty());
}

// With cjts empty, the result label and afterResultText get two different fallback texts, although
// in the test above both took the cjts value. An empty wpname is not replaced.
TEST_F(ItemScreenTest, EmptyTextsFallBack)
{
    set("cjts", "");
    set("wpwzjts", "");
    set("wpname", "");
    open();
    EXPECT_EQ(results(), "下个大奖也许是您的！");
    EXPECT_EQ(program.itemDraw.afterResultText, "奖品马上送出");
    EXPECT_EQ(program.itemDraw.noPrizeText, "奖品与您擦肩而过");
    EXPECT_EQ(find<LabelEx>("标签_标题")->text().toStdString(), "");
}

// wpcjbh shows the number entry and its label and gives the entry focus. wpjpzt gives one tally
// row for the fixture's single prize. cjesc "1" hides the exit button.
TEST_F(ItemScreenTest, SwitchesShowTheNumberEntryAndTheTally)
{
    set("wpcjbh", "1");
    set("wpjpzt", "1");
    set("cjesc", "1");
    open();
    EXPECT_FALSE(number()->isHidden());
    EXPECT_FALSE(find<LabelEx>("标签_抽奖编号")->isHidden());
    EXPECT_EQ(screen->focusWidget(), number());
    EXPECT_EQ(find<SuperlistboxEx>("超级列表框EX1")->rowCount(), 1);
    EXPECT_TRUE(find<SuperbuttonEx>("超级按钮EX1")->isHidden());
}

// With an empty entry, the click is refused before anything starts: the tag stays "1", one warning
// box owned by the screen appears, and focus returns to the entry.
TEST_F(ItemScreenTest, AClickWithAnEmptyNumberIsRefusedButBlanksPass)
{
    set("wpcjbh", "1");
    open();
    // Shown so that clicks are delivered and focus can move.
    screen->show();
    click(start());
    EXPECT_EQ(start()->tag(), "1");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "告警 :NO");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "【 抽奖编号还未输入 】 ");
    EXPECT_EQ(fakes.messageBox.shown[0].captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(fakes.messageBox.shown[0].owner, screen.get());
    EXPECT_EQ(screen->focusWidget(), number());

    // Two spaces pass the click's empty check, so the draw starts.
    number()->setText("  ");
    click(start());
    EXPECT_EQ(start()->tag(), "2");
    screen->toggleItemDraw();
    // The stored number is empty, so the spaces are trimmed before the write.
    EXPECT_EQ(folder.query("select '[' || 抽奖编号 || ']' from lb_zhongjiang"), "[]");
}

// Each of the four targets must turn a single Enter into exactly one start. Enter on the window
// then stops the draw and records one result.
TEST_F(ItemScreenTest, EachEnterTriggerTogglesOncePerPress)
{
    set("wpcjbh", "1"); // Enter makes no empty-number check of its own
    open();
    screen->show();
    WindowEx* frame = find<WindowEx>("窗口EX1");
    struct Trigger {
        const char* name;
        QWidget* target;
    };
    for (const Trigger& trigger : {Trigger{"picture", start()}, Trigger{"frame", frame},
                                   Trigger{"window", screen.get()}, Trigger{"number entry", number()}}) {
        SCOPED_TRACE(trigger.name);
        const std::string before = resultCount();
        // The first pass, with no results yet, tries an empty number, which Enter lets through.
        // Later passes type the trigger's name, since a number already drawn is refused.
        number()->setText(before == "0" ? "" : QString::fromUtf8(trigger.name)); // a fresh number each time
        ASSERT_EQ(start()->tag(), "1");
        // keyClick sends a press and a release, and the tag must move from "1" to "2" once, not
        // flip back; the start itself writes no result.
        QTest::keyClick(trigger.target, Qt::Key_Return);
        EXPECT_EQ(start()->tag(), "2") << "one press, one start";
        EXPECT_EQ(resultCount(), before);
        QTest::keyClick(screen.get(), Qt::Key_Return);
        EXPECT_EQ(start()->tag(), "1");
        EXPECT_EQ(std::stoi(resultCount()), std::stoi(before) + 1);
    }

    // The picture and the frame act when Enter comes up.
    number()->setText("last");
    QTest::keyPress(start(), Qt::Key_Return);
    EXPECT_EQ(start()->tag(), "1");
    QTest::keyRelease(start(), Qt::Key_Return);
    EXPECT_EQ(start()->tag(), "2");
}

// Drives the screen only through keys sent to whatever has focus, so where focus lands after each
// step decides what the next key does.
TEST_F(ItemScreenTest, TheOperatorTypesANumberAndUsesEnterWithoutTouchingTheMouse)
{
    set("wpcjbh", "1");
    set("cjesc", "0");
    open();
    screen->show();
    // The screen must be the active window for QApplication::focusWidget() to report the entry;
    // otherwise the keys have no target.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto typeAtFocus = [](const char* text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, QString::fromUtf8(text));
    };
    // Falls back to the screen when nothing has focus.
    auto enterAtFocus = [this] {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : screen.get(), Qt::Key_Return);
    };

    typeAtFocus("A-7");
    enterAtFocus();
    ASSERT_EQ(start()->tag(), "2");
    EXPECT_NE(QApplication::focusWidget(), find<SuperbuttonEx>("超级按钮EX1")) << "Space would close the screen";
    enterAtFocus();
    ASSERT_EQ(start()->tag(), "1");
    EXPECT_EQ(QApplication::focusWidget(), number()) << "ready for the next number";

    typeAtFocus("A-8"); // replaces the kept number
    enterAtFocus();
    enterAtFocus();
    // Both numbers are recorded in order; the fixture's query joins rows with "|".
    EXPECT_EQ(folder.query("select 抽奖编号 from lb_zhongjiang"), "A-7|A-8");
}

// The exit button only hides the screen and pauses the music. The second music call, with an empty
// file and times 1, comes from destroying the screen.
TEST_F(ItemScreenTest, TheExitButtonPausesThenTheScreenStopsTheMusicAsItGoes)
{
    open();
    screen->show();
    click(find<SuperbuttonEx>("超级按钮EX1"));
    EXPECT_FALSE(screen->isVisible());
    ASSERT_EQ(fakes.music.calls.size(), 1u);
    EXPECT_EQ(fakes.music.calls[0].file, "<pause>");
    screen.reset();
    ASSERT_EQ(fakes.music.calls.size(), 2u);
    EXPECT_EQ(fakes.music.calls[1].times, 1);
    EXPECT_EQ(fakes.music.calls[1].file, "");
}

// The layout lays the status line and the footer over the exit button: labels take no click, so every
// part of the button closes the screen, as the operator clicks it.
TEST_F(ItemScreenTest, EveryPartOfTheExitButtonTakesItsClick)
{
    open();
    // A fixed size pins down where the status line and footer overlap the button.
    screen->resize(1280, 720);
    screen->show();
    auto* exit = find<SuperbuttonEx>("超级按钮EX1");
    const QRect button(exit->mapTo(screen.get(), QPoint(0, 0)), exit->size());
    // Checks two pixels inside the top-left and bottom-right corners and at the centre; childAt
    // must return the button itself at each point.
    for (const QPoint& point : {button.topLeft() + QPoint(2, 2), button.center(), button.bottomRight() - QPoint(2, 2)})
        EXPECT_EQ(screen->childAt(point), exit) << point.x() << "," << point.y();
    // Clicking through the window handle makes the window pick the child under the point, as a
    // real click would.
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, button.bottomRight() - QPoint(2, 2));
    EXPECT_FALSE(screen->isVisible());
}

// kjzdsd "20" gives the timer a speed, so ticks would go on drawing after a close unless closing
// stops them. Both ways of closing are checked.
TEST_F(ItemScreenTest, ClosingWhileRollingWritesNothing)
{
    set("kjzdsd", "20");
    for (const bool byExitButton : {true, false}) {
        SCOPED_TRACE(byExitButton ? "exit button" : "closed otherwise");
        // Cleared so that back() below reads this pass's last call.
        fakes.music.calls.clear();
        open();
        screen->show();
        screen->toggleItemDraw();
        ASSERT_EQ(start()->tag(), "2");
        if (byExitButton)
            click(find<SuperbuttonEx>("超级按钮EX1"));
        else
            screen->close();
        screen.reset();
        QTest::qWait(60); // ticks would have come by now
        EXPECT_EQ(resultCount(), "0");
        EXPECT_EQ(folder.query("select 数量 || ',' || 累计 from jiangpin_lb"), "5,0");
        // The last call is the stop that destruction issues.
        EXPECT_EQ(fakes.music.calls.back().file, "");
        EXPECT_EQ(fakes.music.calls.back().times, 1);
    }
}

// The close is posted, not called, so it runs only when toggleItemDraw processes events partway
// through the start. The start must then leave the tag at "1", the timer inactive and pendingSql
// empty, with no box and no music.
TEST_F(ItemScreenTest, ClosingWhileTheStartRunsEndsItWithoutMusicOrDraw)
{
    set("kjzdsd", "20");
    // With a draw number the start handles events before its check; without, while it walks the prizes.
    for (const char* numbered : {"1", "0"}) {
        SCOPED_TRACE(numbered);
        set("wpcjbh", numbered);
        fakes.music.calls.clear();
        open();
        screen->show();
        QMetaObject::invokeMethod(
            screen.get(), [this] { screen->close(); }, Qt::QueuedConnection);
        screen->toggleItemDraw();

        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(start()->tag(), "1");
        EXPECT_TRUE(fakes.music.calls.empty());
        EXPECT_FALSE(find<Timer>("时钟1")->isActive());
        EXPECT_EQ(program.itemDraw.pendingSql, "");
        EXPECT_TRUE(fakes.messageBox.shown.empty());
        screen.reset();
        EXPECT_EQ(resultCount(), "0");
    }
}

// The stop handles events while it reads the won prize's name: a screen closed then is left alone.
TEST_F(ItemScreenTest, ClosingWhileTheStopReadsThePrizeEndsItWithoutBoxOrMusic)
{
    // Starts a draw, then posts a close that runs during the stop.
    open();
    screen->show();
    screen->toggleItemDraw();
    ASSERT_EQ(start()->tag(), "2");
    QMetaObject::invokeMethod(
        screen.get(), [this] { screen->close(); }, Qt::QueuedConnection);
    screen->toggleItemDraw();

    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(fakes.music.calls.back().times, -1); // the rolling music was the last to start
    EXPECT_EQ(resultCount(), "1");                 // the draw was recorded before the screen went
}

// With kjzdsd empty, the timer never runs and only a manual stop ends the draw. With "2", the
// timer ends the draw by itself and the tick counter reads 41.
TEST_F(ItemScreenTest, TheTimerStopsTheDrawAfterFortyTicksAndNeverWithoutASpeed)
{
    set("kjzdsd", "");
    open();
    screen->toggleItemDraw();
    // 100 ms gives ticks time to arrive if the timer were running.
    QTest::qWait(100);
    EXPECT_EQ(start()->tag(), "2");
    EXPECT_FALSE(find<Timer>("时钟1")->isActive());
    screen->toggleItemDraw();
    EXPECT_EQ(resultCount(), "1");

    set("kjzdsd", "2");
    screen->toggleItemDraw();
    ASSERT_EQ(start()->tag(), "2");
    EXPECT_TRUE(QTest::qWaitFor([this] { return start()->tag() == "1"; }, 60000)); // the limit only ends a hang
    EXPECT_EQ(program.itemDraw.tickCount, 41);
    EXPECT_EQ(resultCount(), "2");
    EXPECT_FALSE(find<Timer>("时钟1")->isActive());
}

TEST_F(ItemScreenTest, EverySizeChangeLaysTheScreenOut)
{
    open();
    screen->show();
    const QRect tally = find<SuperlistboxEx>("超级列表框EX1")->geometry();
    const int w = screen->width(), h = screen->height();
    // The tally keeps a 10 pixel right margin: x is w - 315 and its width is 305.
    EXPECT_EQ(tally, QRect(w - 315, 142, 305, h - 329));
    // The entry is 181 wide and centred at w / 2.0 - 85.5, truncated; at w 1280 that is 640 - 85.5
    // = 554.5, so x is 554.
    EXPECT_EQ(number()->geometry(), QRect(static_cast<int>(w / 2.0 - 85.5), h - 290, 181, 36));
    EXPECT_EQ(find<LabelEx>("标签_中奖列表")->geometry(), QRect(0, 137, w - 20, h - 437));

    screen->resize(1000, 700);
    // Lets the resize event be handled before the geometry is read.
    QTest::qWait(10);
    // At w 1000 the title is 1000 - 20 = 980 wide and the tally x is 1000 - 315 = 685.
    EXPECT_EQ(find<LabelEx>("标签_标题")->width(), 980);
    EXPECT_EQ(find<SuperlistboxEx>("超级列表框EX1")->x(), 685);
}

// Draw numbers typed one after the other, as the operator types them: keys at the focus, Enter to start and
// stop, and the real result box, closed by Enter or by a click on its button.
class ItemScreenNumberTest : public ItemScreenTest
{
protected:
    // Uses the real KitMessageBox, so result and refusal boxes are real dialogs that keys or
    // clicks must close. Also turns number entry on.
    ItemScreenNumberTest()
    {
        program.services.messageBox = &realBox;
        set("wpcjbh", "1");
    }
    // Shows and activates the screen and requires focus on the entry, which every typed key
    // depends on.
    void openScreen()
    {
        screen = showActive(std::make_unique<ItemDrawScreen>(program, nullptr));
        ASSERT_EQ(QApplication::focusWidget(), number());
    }
    // Digits only: each character's offset from '0' is added to Qt::Key_0, so '4' presses
    // Qt::Key_4.
    static void type(const char* digits)
    {
        for (const char* d = digits; *d; ++d)
            pressKey(Qt::Key(Qt::Key_0 + (*d - '0')));
    }
    static void enter() { pressKey(Qt::Key_Return); }
    // Ordered by id, so the joined text follows the order of the draws.
    std::string recorded() const { return folder.query("select 抽奖编号 from lb_zhongjiang order by id"); }

    KitMessageBox realBox;
};

TEST_F(ItemScreenNumberTest, TheNextNumberTypedReplacesTheOneKeptFromTheLastDraw)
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
        folder.execSql("delete from lb_zhongjiang; update jiangpin_lb set 数量='5'");
        openScreen();
        // Answers each box as it opens, with a click on its button or with Enter; boxes.texts
        // keeps each box's text.
        BoxAnswerer boxes([&](QDialog& box, int) {
            if (c.click)
                clickAt(box.findChild<QPushButton*>());
            else
                pressKey(Qt::Key_Return);
        });
        // Typing a number, then Enter to start and Enter to stop, brings up the result box.
        type("4000001");
        enter();
        enter();
        // Enter again with the kept number is refused as already drawn, which adds the used box.
        if (c.retried)
            enter();
        EXPECT_EQ(QApplication::focusWidget(), number());
        // The kept number stays selected, so the next digits replace it instead of being appended.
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
TEST_F(ItemScreenNumberTest, AClickInTheKeptNumberPlacesTheCaretAndEnterAloneIsStillRefused)
{
    openScreen();
    BoxAnswerer boxes([](QDialog&, int) { pressKey(Qt::Key_Return); });
    type("4000001");
    enter();
    enter();
    ASSERT_EQ(number()->selectedText(), QStringLiteral("4000001"));
    // Tab moves focus away, so the click below must also bring it back.
    pressKey(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), number());

    // The entry's centre lies past the end of the seven digits, so the caret lands at 7, the end
    // of the text.
    const QPoint afterTheNumber(number()->width() / 2, number()->height() / 2);
    clickAt(number(), afterTheNumber);
    ASSERT_EQ(QApplication::focusWidget(), number());
    // The click clears the selection instead of selecting the whole number again.
    EXPECT_FALSE(number()->hasSelectedText());
    EXPECT_EQ(number()->cursorPosition(), number()->cursorPositionAt(afterTheNumber));
    EXPECT_EQ(number()->cursorPosition(), 7);
    // Appending "2" makes 40000012, a number not drawn yet.
    type("2");
    enter();
    enter();
    EXPECT_EQ(recorded(), "4000001|40000012");

    // Enter with 40000012 kept and nothing typed is refused: nothing new is recorded and the last
    // box shows the used text.
    enter();
    EXPECT_EQ(recorded(), "4000001|40000012");
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("【  该编号已经抽奖过  】 "));
}

} // namespace
} // namespace sortivo::test

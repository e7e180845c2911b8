// The level draw screen: what it takes from the list row and the settings when it opens, its triggers
// (one Enter press, one draw, wherever the focus lies), and closing it while names roll.
#include "decor/DesignPictures.h"
#include "draw/LevelDrawFixture.h"
#include "platform/Files.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Timer.h"
#include "platform/kit/WindowEx.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <string_view>
#include <sys/stat.h>

namespace sortivo::test
{
namespace
{

class LevelDrawScreenTest : public LevelDrawFixture
{
protected:
    LevelDrawScreenTest()
    {
        addParticipant("甲");
        addParticipant("乙");
    }
    LabelEx* label(const char* name) const { return control<LabelEx>(name); }
    // A start that a close ended: the screen gone, the state idle, no box, no rolling music, no timer, and
    // nothing recorded once the screen is destroyed.
    void expectTheClosedStartLeftNothing()
    {
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(tag(), "1");
        EXPECT_TRUE(fakes.messageBox.shown.empty());
        for (const auto& call : fakes.music.calls)
            EXPECT_NE(call.times, -1) << "no rolling music";
        EXPECT_EQ(control<Timer>("时钟1")->period(), 0);
        screen.reset();
        EXPECT_EQ(results(), "");
    }
};

TEST_F(LevelDrawScreenTest, OpeningTakesTheSelectedLevelAndTheSettings)
{
    set("name", "星河年会");
    set("fname", "");
    set("kjxsfs", "兑奖代号");
    open("12", "二等奖", "150", "9.9");

    const LevelDrawState& draw = program.levelDraw;
    EXPECT_EQ(draw.levelId, "12");
    EXPECT_EQ(draw.levelName, "二等奖");
    EXPECT_EQ(draw.winnersPerDraw, "150");
    EXPECT_EQ(draw.rollLimit, "143");
    EXPECT_EQ(draw.roundsBound, 9);
    EXPECT_EQ(draw.displayColumn, "兑奖代号");
    EXPECT_EQ(draw.drawMode, "等级抽奖");

    EXPECT_EQ(screen->objectName(), "LevelDrawScreen");
    EXPECT_EQ(screen->windowTitle(), "等级抽奖");
    EXPECT_EQ(label("标签_标题")->text(), "星河年会");
    EXPECT_EQ(label("标签_副标题")->text(), "");
    EXPECT_EQ(label("标签_等级标题")->text(), "二等奖");
    EXPECT_EQ(label("标签_中奖列表")->text(), "150人");
    EXPECT_EQ(label("标签_抽奖状态")->text(), "抽奖马上开始！祝您抽上大奖！");
    for (const char* yellow : {"标签_标题", "标签_副标题", "标签_抽奖状态", "标签_广告"})
        EXPECT_EQ(label(yellow)->textColor(), 0xFFFFu) << yellow;
    EXPECT_NE(label("标签_等级标题")->textColor(), 0xFFFFu);

    EXPECT_EQ(tag(), "1");
    EXPECT_EQ(control<Timer>("时钟1")->period(), 0);
    EXPECT_EQ(control<PictureEx>("图片框_开始抽奖")->image(), designPicture(DesignPicture::StartButton));
    EXPECT_EQ(control<WindowEx>("窗口EX1")->backgroundImage(), readFile(path("bg")));
    EXPECT_FALSE(control<WindowEx>("窗口EX1")->backgroundImage().isEmpty());
    EXPECT_EQ(control<PictureEx>("图片框_微信号")->image(), readFile(path("weixin")));
    EXPECT_FALSE(control<SuperbuttonEx>("超级按钮EX1")->isHidden());
    EXPECT_FALSE(screen->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    ASSERT_EQ(fakes.hotkey.calls.size(), 1u);
    EXPECT_EQ(fakes.hotkey.calls[0].window, screen.get());
    EXPECT_EQ(fakes.hotkey.calls[0].notify, label("标签_抽奖状态"));
    EXPECT_EQ(fakes.hotkey.calls[0].modifiers, 0);
    EXPECT_EQ(fakes.hotkey.calls[0].virtualKey, 117);

    // The player is made ready as the screen opens, so the first draw's click does not build it; silent.
    EXPECT_EQ(fakes.music.prepared, 1);
    EXPECT_TRUE(fakes.music.calls.empty());
}

TEST_F(LevelDrawScreenTest, TheSwitchesAndTheMissingPictures)
{
    set("cjckzd", "1");
    set("cjesc", "1");
    set("weixin", "");
    set("bg", "\\images\\missing.jpg");
    open("7", "一等奖", "1", "3");
    EXPECT_TRUE(screen->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(control<SuperbuttonEx>("超级按钮EX1")->isHidden());
    EXPECT_EQ(control<PictureEx>("图片框_微信号")->image(), designPicture(DesignPicture::QrCode));
    EXPECT_TRUE(control<WindowEx>("窗口EX1")->backgroundImage().isEmpty());
}

TEST_F(LevelDrawScreenTest, ADeviceOrAFifoAsPictureShowsNoPictureAndNeverStalls)
{
    ASSERT_EQ(mkfifo((folder.path() + "/images/pipe.png").c_str(), 0600), 0);
    set("bg", "\\images\\pipe.png");
    set("weixin", "\\images\\pipe.png");
    set("kjbjk", "\\..\\..\\..\\..\\..\\..\\..\\..\\dev\\zero");
    open("7", "一等奖", "1", "3");
    EXPECT_TRUE(control<WindowEx>("窗口EX1")->backgroundImage().isEmpty());
    EXPECT_TRUE(control<PictureEx>("图片框_微信号")->image().isEmpty()) << "a named file that is missing";
    screen->toggleLevelDraw();
    EXPECT_EQ(tag(), "2");
    EXPECT_TRUE(control<PictureEx>("图片框_开始抽奖")->image().isEmpty());
}

TEST_F(LevelDrawScreenTest, FillsThePrimaryScreenAndIsLaidOutAtItsFinalPlacesOnceShown)
{
    open("7", "一等奖", "1", "3");
    const int w = screenWidth();
    const int h = screenHeight();
    EXPECT_EQ(screen->geometry(), QRect(0, 0, w, h));
    // Laid out once inside the creation step, from the design places.
    EXPECT_EQ(control<QWidget>("图片框_开始抽奖")->y(), 261);
    screen->show();
    EXPECT_EQ(control<QWidget>("图片框_开始抽奖")->geometry(), QRect(int(w / 2.0 - 85.5), h - 249, 171, 172));
    EXPECT_EQ(label("标签_中奖列表")->geometry(), QRect(0, 188, w - 20, h - 231));
    EXPECT_EQ(control<QWidget>("超级按钮EX1")->geometry(), QRect(w - 91, h - 38, 80, 32));
    EXPECT_EQ(label("标签_等级标题")->geometry(), QRect(int(w / 2.0 - 377), 137, 734, 46));
}

// Each way an Enter press can arrive, by where the focus can lie: the start picture, the frame, or the
// window itself (its other controls never take the focus).
TEST_F(LevelDrawScreenTest, OneEnterPressStartsOrStopsOneDrawWhereverTheFocusLies)
{
    for (const char* target : {"图片框_开始抽奖", "窗口EX1", ""}) {
        SCOPED_TRACE(target);
        open("7", "一等奖", "1", "3");
        QWidget* receiver = *target ? control<QWidget>(target) : screen.get();
        QTest::keyClick(receiver, Qt::Key_Return);
        EXPECT_EQ(tag(), "2");
        QTest::keyClick(receiver, Qt::Key_Enter); // the keypad's Enter alike
        EXPECT_EQ(tag(), "1");
        EXPECT_EQ(results(), program.levelDraw.randomIds);
        folder.execSql("delete from lb_zhongjiang; update choujiang_lb set 轮数=0");
    }
}

TEST_F(LevelDrawScreenTest, EnterAtTheFocusRunsDrawAfterDrawWithoutTheMouse)
{
    open("7", "一等奖", "1", "3");
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto enter = [this] {
        QWidget* focused = QApplication::focusWidget();
        EXPECT_NE(focused, control<QWidget>("超级按钮EX1")) << "Space would close the screen";
        QTest::keyClick(focused ? focused : screen.get(), Qt::Key_Return);
    };
    for (const char* state : {"2", "1", "2", "1"}) {
        enter();
        ASSERT_EQ(tag(), state);
    }
    EXPECT_TRUE(control<QWidget>("图片框_开始抽奖")->isHidden());
    EXPECT_EQ(folder.query("select count(*) from lb_zhongjiang"), "2");
}

TEST_F(LevelDrawScreenTest, OtherKeysAndReleasesWithoutTheirPressTriggerNothing)
{
    open("7", "一等奖", "1", "3");
    auto* picture = control<PictureEx>("图片框_开始抽奖");
    // Enter that closed a box on its press comes up on the picture alone.
    QTest::keyRelease(picture, Qt::Key_Return);
    EXPECT_EQ(tag(), "1");
    QTest::keyRelease(control<QWidget>("窗口EX1"), Qt::Key_Return);
    EXPECT_EQ(tag(), "1");
    QTest::keyClick(picture, Qt::Key_Space);
    QTest::keyClick(screen.get(), Qt::Key_F6);
    EXPECT_EQ(tag(), "1");

    // Held down on the window, Enter repeats its press: one draw all the same.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(screen.get(), &press);
    QCoreApplication::sendEvent(screen.get(), &repeat);
    QCoreApplication::sendEvent(screen.get(), &repeat);
    QCoreApplication::sendEvent(screen.get(), &release);
    EXPECT_EQ(tag(), "2");
}

TEST_F(LevelDrawScreenTest, TheStartPictureTogglesWhenTheButtonGoesDown)
{
    open("7", "一等奖", "1", "3");
    auto* picture = control<PictureEx>("图片框_开始抽奖");
    QTest::mousePress(picture, Qt::LeftButton);
    EXPECT_EQ(tag(), "2");
    QTest::mouseRelease(picture, Qt::LeftButton);
    EXPECT_EQ(tag(), "2");
    QTest::mouseClick(picture, Qt::RightButton);
    EXPECT_EQ(tag(), "2");
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(tag(), "1");
}

TEST_F(LevelDrawScreenTest, ATriggerArrivingWhileTheToggleRunsIsIgnored)
{
    open("7", "一等奖", "1", "3");
    // The start processes pending events before its queries: a second Enter waits there.
    QCoreApplication::postEvent(screen.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(screen.get(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    screen->toggleLevelDraw();
    EXPECT_EQ(tag(), "2");
    ASSERT_EQ(fakes.music.calls.size(), 1u);
    int randomQueries = 0;
    for (const std::string& s : statementsSince(0))
        randomQueries += s.find("order by RANDOM() limit 1") != std::string::npos;
    EXPECT_EQ(randomQueries, 1);

    // The stop too, while the box of a failed write is open.
    int pressed = 0;
    fakes.messageBox.onShow = [&](const MessageBoxRequest&) {
        if (pressed++ == 0)
            QTest::keyClick(screen.get(), Qt::Key_Return);
    };
    folder.execSql("create trigger refuse before insert on lb_zhongjiang begin select raise(abort, 'no'); end");
    screen->toggleLevelDraw();
    EXPECT_EQ(tag(), "1");
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
}

TEST_F(LevelDrawScreenTest, ClosingWhileNamesRollWritesNothingAndStopsTheMusic)
{
    struct Case {
        const char* how;
        void (*close)(QDialog&);
    };
    const Case cases[] = {
        {"exit button",
         [](QDialog& s) { QTest::mouseClick(s.findChild<SuperbuttonEx*>("超级按钮EX1"), Qt::LeftButton); }},
        {"Escape", [](QDialog& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
        {"window system", [](QDialog& s) { s.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fakes.music.calls.clear();
        open("7", "一等奖", "2", "3");
        screen->show();
        screen->toggleLevelDraw();
        screen->rollLevelNames();
        ASSERT_EQ(tag(), "2");
        c.close(*screen);
        EXPECT_FALSE(screen->isVisible());
        screen.reset();

        EXPECT_EQ(results(), "");
        EXPECT_EQ(folder.query("select sum(轮数) from choujiang_lb"), "0");
        ASSERT_GE(fakes.music.calls.size(), 2u);
        EXPECT_EQ(fakes.music.calls.front().times, -1);
        EXPECT_EQ(fakes.music.calls.back().times, 1);
        EXPECT_EQ(fakes.music.calls.back().file, "");
        if (std::string(c.how) == "exit button") {
            EXPECT_EQ(fakes.music.calls[1].file, "<pause>");
        }
    }
}

TEST_F(LevelDrawScreenTest, ClosingWhileTheStartRunsEndsItWithoutBoxMusicOrDraw)
{
    struct Case {
        const char* how;
        const char* completenessCheck; // "1": the start handles events before its first query too
        const char* winners;           // "2" would start rolling, "3" would be refused with a box
        void (*close)(QDialog&);
    };
    const Case cases[] = {
        {"exit button", "1", "2",
         [](QDialog& s) { QTest::mouseClick(s.findChild<SuperbuttonEx*>("超级按钮EX1"), Qt::LeftButton); }},
        {"Escape", "0", "3", [](QDialog& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        set("cjjccw", c.completenessCheck);
        fakes.music.calls.clear();
        open("7", "一等奖", c.winners, "3");
        screen->show();
        // Posted now, so the start's first handling of pending events closes the screen.
        QMetaObject::invokeMethod(
            screen.get(), [&] { c.close(*screen); }, Qt::QueuedConnection);
        screen->toggleLevelDraw();

        EXPECT_EQ(program.levelDraw.mustWinSql + program.levelDraw.randomSql, "");
        expectTheClosedStartLeftNothing();
    }
}

// Escape pressed while the reserved winners are read waits for the start's handling of pending events just
// before its random query: the start ends there, before the random query could roll or refuse.
TEST_F(LevelDrawScreenTest, ClosingWhileTheReservedWinnersAreReadEndsTheStartBeforeItsRandomQuery)
{
    struct CloseOnReservedQuery {
        QDialog* screen;
        bool posted = false;
        bool randomQueryRan = false;
        static int onStatement(unsigned, void* context, void*, void* text)
        {
            auto& self = *static_cast<CloseOnReservedQuery*>(context);
            const std::string_view sql = static_cast<const char*>(text);
            self.randomQueryRan |= sql.find("order by RANDOM()") != std::string_view::npos;
            if (!self.posted && sql.find("where 必中待定 in('") != std::string_view::npos) {
                self.posted = true;
                QMetaObject::invokeMethod(
                    self.screen, [screen = self.screen] { QTest::keyClick(screen, Qt::Key_Escape); },
                    Qt::QueuedConnection);
            }
            return 0;
        }
    };
    for (const char* winners : {"2", "3"}) { // "2" would start rolling, "3" would be refused with a box
        SCOPED_TRACE(winners);
        fakes.music.calls.clear();
        open("7", "一等奖", winners, "3");
        screen->show();
        CloseOnReservedQuery closer{screen.get()};
        sqlite3_trace_v2(program.db.handle(), SQLITE_TRACE_STMT, &CloseOnReservedQuery::onStatement, &closer);
        screen->toggleLevelDraw();
        sqlite3_trace_v2(program.db.handle(), 0, nullptr, nullptr);

        ASSERT_TRUE(closer.posted);
        EXPECT_FALSE(closer.randomQueryRan);
        expectTheClosedStartLeftNothing();
    }
}

TEST_F(LevelDrawScreenTest, TheTimerRollsNamesUntilTheStop)
{
    set("kjzdsd", "10");
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    // The first tick, however late a busy machine lets it come: the limit only ends a hang.
    const auto rolled = [this] {
        const std::string rolling = resultsText();
        return rolling == "甲  乙" || rolling == "乙  甲";
    };
    EXPECT_TRUE(QTest::qWaitFor(rolled, 60000)) << resultsText();
    screen->toggleLevelDraw();
    const std::string winners = resultsText();
    QTest::qWait(40);
    EXPECT_EQ(resultsText(), winners);
}

} // namespace
} // namespace sortivo::test

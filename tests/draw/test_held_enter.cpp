// Enter held on the draw screens, as the window system delivers it (repeats, some of them unflagged):
// one hold starts or stops one draw wherever the focus lies, a result box takes it once, and a box that
// opens during the hold ignores it until it comes up.
#include "draw/ItemDrawScreen.h"
#include "draw/LevelDrawFixture.h"
#include "platform/KitMessageBox.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <memory>

namespace sortivo::test
{
namespace
{

class HeldEnterTest : public LevelDrawFixture
{
protected:
    HeldEnterTest()
    {
        program.services.messageBox = &realBox;
        program.random.setTickCount(&fakes.tickCount);
        for (const char* name : {"甲", "乙", "丙", "丁"})
            addParticipant(name);
        for (const char* key : {"wpcjbh", "cjckzd", "cjesc", "wpjpzt"})
            set(key, "0");
        folder.execSql("insert into jiangpin_lb(name,数量,抽中概率,状态,累计) values ('cup','5','100','0','0')");
    }

    // The screen of its kind, shown with the focus, as it opens over the main window.
    QDialog& openScreen(bool item)
    {
        screen.reset();
        itemScreen.reset();
        QDialog* shown = nullptr;
        if (item) {
            itemScreen = std::make_unique<ItemDrawScreen>(program, nullptr);
            shown = itemScreen.get();
        } else {
            shown = &open("7", "一等奖", "2", "3");
        }
        shown->show();
        QApplication::setActiveWindow(shown);
        EXPECT_EQ(QApplication::activeWindow(), shown);
        return *shown;
    }
    static std::string tagOf(QDialog& screen)
    {
        return screen.findChild<PictureEx*>(QStringLiteral("图片框_开始抽奖"))->tag();
    }
    int rows() const { return std::stoi(folder.query("select count(*) from lb_zhongjiang")); }
    std::string stock() const { return folder.query("select 数量 from jiangpin_lb"); }
    // The box over the screen, if one is open.
    static QDialog* openBox() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

    KitMessageBox realBox;
    std::unique_ptr<ItemDrawScreen> itemScreen;
};

TEST_F(HeldEnterTest, OneHoldStartsOrStopsOneDrawWhereverTheFocusLies)
{
    const struct {
        const char* screen;
        bool rolling;
        const char* focus; // "" the window itself
        const char* numberEntry; // wpcjbh
        const char* tagAfter;
        int rowsWritten;
    } cases[] = {
        {"level", false, "图片框_开始抽奖", "0", "2", 0},
        {"level", false, "窗口EX1", "0", "2", 0},
        {"level", false, "", "0", "2", 0},
        {"level", true, "图片框_开始抽奖", "0", "1", 2},
        {"level", true, "", "0", "1", 2},
        {"item", false, "图片框_开始抽奖", "0", "2", 0},
        {"item", false, "编辑框_抽奖编号", "1", "2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.rolling ? " rolling, " : " idle, ") + "focus " + c.focus);
        set("wpcjbh", c.numberEntry);
        const bool item = std::string(c.screen) == "item";
        QDialog& shown = openScreen(item);
        if (c.rolling)
            item ? itemScreen->toggleItemDraw() : screen->toggleLevelDraw();
        (*c.focus ? shown.findChild<QWidget*>(QString::fromUtf8(c.focus)) : &shown)->setFocus();
        const int before = rows();

        holdKey(Qt::Key_Return, [] {
            QDialog* box = openBox();
            EXPECT_EQ(box, nullptr);
            if (box)
                box->reject();
        });
        EXPECT_EQ(tagOf(shown), c.tagAfter);
        EXPECT_EQ(rows() - before, c.rowsWritten);
    }
}

// Enter that stops the roll opens the result box on its press: the box ignores the rest of the hold.
TEST_F(HeldEnterTest, ABoxThatOpensWhileEnterIsHeldIgnoresItUntilItComesUp)
{
    QDialog& screen = openScreen(true);
    itemScreen->toggleItemDraw();
    ASSERT_EQ(tagOf(screen), "2");
    screen.setFocus(); // where the roll puts it

    QString shown;
    holdKey(Qt::Key_Return, [&] {
        QDialog* box = openBox();
        ASSERT_NE(box, nullptr);
        shown = box->findChild<QLabel*>(QStringLiteral("messageText"))->text();
        box->reject();
    });
    EXPECT_EQ(shown.toStdString(), "抽中了： cup");
    EXPECT_EQ(tagOf(screen), "1");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stock(), "4");
}

// The roll stops by itself and shows its box; the operator holds Enter on it.
TEST_F(HeldEnterTest, AHeldEnterClosesTheResultBoxAndStartsNoFurtherDraw)
{
    set("kjzdsd", "1");
    QDialog& screen = openScreen(true);
    std::shared_ptr<const bool> held;
    BoxAnswerer boxes([&](QDialog& box, int number) {
        if (number == 1)
            held = startHoldingKey(Qt::Key_Return);
        else
            box.reject();
    });
    pressKey(Qt::Key_Return); // the start picture has the focus
    waitUntil([&] { return held && *held; }, "the result box and the hold on it");

    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("抽中了： cup")});
    EXPECT_EQ(tagOf(screen), "1");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stock(), "4");
}

} // namespace
} // namespace sortivo::test

/*
 * Tests the kit's message box and dialog and the system box. It checks the button number returned
 * on each way of closing, how the dialog lays out its parts, and the built-in warning picture.
 * Each modal show is answered from the event loop by whenShown or BoxAnswerer, so show() returns
 * without anyone at the screen.
 */
#include "platform/KitMessageBox.h"
#include "platform/SystemBox.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace sortivo;

namespace
{

// Runs act on the message box once it is shown modal, so show() returns without an operator.
void whenShown(std::function<void(QDialog&)> act)
{
    // Polls through the event loop: if no visible modal dialog exists yet, it queues itself again
    // until one does.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box && box->isVisible())
            act(*box);
        else
            whenShown(act);
    });
}

MessageBoxRequest request(std::vector<std::string> captions)
{
    MessageBoxRequest r;
    r.title = "提醒 :";
    // The leading CRLF pairs reach the label as plain newlines, as the layout test expects.
    r.text = "\r\n\r\n确定删除吗？";
    r.captions = std::move(captions);
    return r;
}

TEST(KitMessageBox, ReturnsTheNumberOfTheChosenButton)
{
    KitMessageBox box;
    for (int chosen : {1, 2, 3}) {
        whenShown([chosen](QDialog& dialog) {
            auto buttons = dialog.findChildren<QPushButton*>();
            ASSERT_EQ(buttons.size(), 3);
            // Buttons are numbered from 1, so choice n has the caption at index n - 1.
            const QString caption = QString::fromStdString(std::vector<std::string>{"甲", "乙", "丙"}[chosen - 1]);
            for (QPushButton* button : buttons)
                if (button->text() == caption)
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        // show() returns the one-based number of the button that was clicked.
        EXPECT_EQ(box.show(request({"甲", "乙", "丙"})), chosen);
    }
}

TEST(KitMessageBox, AnyOtherWayOfClosingGivesZero)
{
    KitMessageBox box;
    // Escape and closing the frame give 0. Enter gives 1 because focus starts on the first button.
    whenShown([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(box.show(request({"确定", "取消"})), 0);

    whenShown([](QDialog& dialog) { dialog.close(); }); // the frame's close button
    EXPECT_EQ(box.show(request({"确定", "取消"})), 0);

    whenShown([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }); // Enter takes the first
    EXPECT_EQ(box.show(request({"确定", "取消"})), 1);
}

TEST(KitMessageBox, EnterOrSpaceChoosesTheFocusedButton)
{
    // Keys go to the focus, which the box first gives to its first button.
    const struct {
        std::vector<Qt::Key> keys;
        int chosen;
    } cases[] = {
        {{Qt::Key_Return}, 1},
        {{Qt::Key_Space}, 1},
        {{Qt::Key_Tab, Qt::Key_Return}, 2},
        {{Qt::Key_Tab, Qt::Key_Enter}, 2},
        {{Qt::Key_Tab, Qt::Key_Space}, 2},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, 1},
        {{Qt::Key_Tab, Qt::Key_Escape}, 0},
    };
    KitMessageBox box;
    for (const auto& c : cases) {
        test::BoxAnswerer answer([&c](QDialog&, int) {
            for (Qt::Key key : c.keys)
                test::pressKey(key);
        });
        EXPECT_EQ(box.show(request({"确定", "取消"})), c.chosen) << c.keys.size() << " keys, last " << c.keys.back();
    }
}

TEST(KitMessageDialog, ShowsTitleTextPictureAndCaptionsInOrder)
{
    QWidget owner;
    MessageBoxRequest r = request({"确定", "取消"});
    r.owner = &owner;
    r.bodyPicture = warningPictureBytes();
    KitMessageDialog dialog(r);

    EXPECT_EQ(dialog.objectName(), "messageBox");
    EXPECT_EQ(dialog.windowTitle(), "提醒 :");
    EXPECT_EQ(dialog.parentWidget(), &owner);
    auto* text = dialog.findChild<QLabel*>("messageText");
    ASSERT_NE(text, nullptr);
    // The CRLF pairs in the request are shown as two plain newlines.
    EXPECT_EQ(text->text(), "\n\n确定删除吗？");
    auto* picture = dialog.findChild<QLabel*>("messagePicture");
    ASSERT_NE(picture, nullptr);
    // The warning picture is shown at its full 128 by 128 size.
    EXPECT_EQ(picture->pixmap().size(), QSize(128, 128));
    ASSERT_EQ(dialog.buttonCount(), 2);
    EXPECT_EQ(dialog.button(1)->text(), "确定");
    EXPECT_EQ(dialog.button(2)->text(), "取消");

    // Without an owner the dialog has no parent, and without a picture there is no picture label
    // at all.
    KitMessageDialog plain(request({"关闭"})); // no owner, no picture
    EXPECT_EQ(plain.findChild<QLabel*>("messagePicture"), nullptr);
    EXPECT_EQ(plain.parentWidget(), nullptr);
}

TEST(KitMessageBox, WarningPictureIsAnOrangeDiscWithAlpha)
{
    const QImage picture = QImage::fromData(warningPictureBytes(), "PNG");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(128, 128));
    EXPECT_TRUE(picture.hasAlphaChannel());
    // The corner is fully transparent, and a point on the disc at (20, 64) is strongly red with
    // little blue.
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    const QColor disc = picture.pixelColor(20, 64);
    EXPECT_GT(disc.red(), 200);
    EXPECT_LT(disc.blue(), 80);
}

TEST(SystemBox, ShowsTextWithTheInformationIconAndOneOk)
{
    SystemBox box;
    QString title, text;
    int buttons = 0;
    bool information = false;
    whenShown([&](QDialog& dialog) {
        auto* message = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(message, nullptr);
        title = message->windowTitle();
        text = message->text();
        buttons = int(message->buttons().size());
        information = message->icon() == QMessageBox::Information;
        QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // The text comes before the title in the arguments, as the assertions on title and text show.
    box.show(nullptr, "修改成功!", "OK", 64);
    EXPECT_EQ(title, "OK");
    EXPECT_EQ(text, "修改成功!");
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(information);
}

} // namespace

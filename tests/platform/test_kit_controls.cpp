/*
 * Drives the kit controls through QTest input, direct event sends and plain calls, and watches
 * what they report through QSignalSpy. The combobox counts items from one and reports only the
 * operator's picks, not picks set in code. Key reports come as a pair of numbers, a key code and 1
 * for down or 0 for up, and a repeated Enter press arms no control, so its release raises no up
 * report. Pictures and window backgrounds take encoded image bytes, and a text colour takes a
 * number with red in its low byte.
 */
#include "platform/kit/Buttons.h"
#include "platform/kit/ComboboxEx.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"
#include "platform/kit/ToolbarEx.h"
#include "platform/kit/WindowEx.h"

#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sortivo;

namespace
{

// Encodes a solid green picture of the given size as PNG bytes in memory, the form in which the
// controls take their images.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two 4 x 4 frames, red then blue, looping.
const unsigned char twoFrameGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45,
    0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02,
    0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x04, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x3b};

// Index 0 lies below the first item: setting it reads back as 0, and its item value is 0.
TEST(ComboboxEx, IndexesCountFromOneAndOnlyThePickIsReported)
{
    ComboboxEx box;
    box.addItem("一等奖", 7);
    box.addItem("二等奖", -3);
    QSignalSpy picks(&box, &ComboboxEx::picked);

    EXPECT_EQ(box.currentIndex(), 1); // Qt selects the first item added
    box.setCurrentIndex(2);
    EXPECT_EQ(box.currentIndex(), 2);
    box.setCurrentIndex(0);
    EXPECT_EQ(box.currentIndex(), 0);
    // Only two items exist, so 9 is out of range; the index reads 0 afterwards, as it did before.
    box.setCurrentIndex(9);
    EXPECT_EQ(box.currentIndex(), 0);
    // None of the setCurrentIndex calls above raised picked.
    EXPECT_EQ(picks.count(), 0);

    box.setCurrentIndex(1);
    // Moves from item 1 to item 2 through keyboard input, the one change here that counts as a
    // pick.
    QTest::keyClick(&box, Qt::Key_Down); // the operator picks the next item
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(box.currentIndex(), 2);

    // Each item returns the value given to addItem, a negative one included.
    EXPECT_EQ(box.itemValue(1), 7);
    EXPECT_EQ(box.itemValue(2), -3);
    EXPECT_EQ(box.itemValue(0), 0);
    EXPECT_EQ(box.itemText(2), "二等奖");
}

// A left press always reports down, but up is reported only when the release lands over the
// picture; the right button reports nothing.
TEST(PictureEx, ReportsLeftButtonDownAndUpOverItAndKeys)
{
    PictureEx picture;
    picture.resize(100, 100);
    QSignalSpy downs(&picture, &PictureEx::leftButtonDown);
    QSignalSpy ups(&picture, &PictureEx::leftButtonUp);
    QSignalSpy keys(&picture, &PictureEx::keyEvent);

    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(ups.count(), 1);

    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(50, 50));
    // The picture is 100 x 100, so x = 150 lies beside it and this release raises no up.
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(150, 50)); // released beside it
    EXPECT_EQ(downs.count(), 2);
    EXPECT_EQ(ups.count(), 1);

    QTest::mouseClick(&picture, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(downs.count(), 2);

    QTest::keyClick(&picture, Qt::Key_Enter);
    QTest::keyClick(&picture, Qt::Key_F6);
    // Two key clicks give four reports, a down then an up for each: Enter reports code 13 and F6
    // reports code 117.
    ASSERT_EQ(keys.count(), 4);
    EXPECT_EQ(keys[0], (QList<QVariant>{13, 1}));
    EXPECT_EQ(keys[1], (QList<QVariant>{13, 0}));
    EXPECT_EQ(keys[2], (QList<QVariant>{117, 1}));
    // StrongFocus lets the picture take the focus and hear these keys.
    EXPECT_EQ(picture.focusPolicy(), Qt::StrongFocus);
}

// PNG bytes give a still pixmap, GIF bytes a running movie, and empty or undecodable bytes clear
// both.
TEST(PictureEx, ShowsStillAndAnimatedPicturesAndKeepsItsTag)
{
    PictureEx picture;
    picture.setTag("1");
    EXPECT_EQ(picture.tag(), "1");

    picture.setImage(pngBytes(8, 8));
    EXPECT_FALSE(picture.pixmap().isNull());
    EXPECT_FALSE(picture.isAnimated());

    const QByteArray gif(reinterpret_cast<const char*>(twoFrameGif), sizeof twoFrameGif);
    picture.setImage(gif);
    EXPECT_TRUE(picture.isAnimated());
    ASSERT_NE(picture.movie(), nullptr);
    EXPECT_EQ(picture.movie()->state(), QMovie::Running);
    // image() hands back the exact bytes that were given, not a re-encoding.
    EXPECT_EQ(picture.image(), gif);

    for (const QByteArray& nothing : {QByteArray(), QByteArray("not a picture")}) {
        picture.setImage(nothing);
        EXPECT_TRUE(picture.pixmap().isNull());
        EXPECT_EQ(picture.movie(), nullptr);
    }
}

// 0xFFFF sets red and green to 255 and blue to 0, which gives yellow; 0xFF0000 sets only the high
// byte, which gives blue.
TEST(LabelEx, TextColourIsBlueGreenRed)
{
    LabelEx label;
    label.setTextColor(0xFFFF);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 255, 0));
    label.setTextColor(0xFF0000);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // textColor() returns the number as it was set, not the colour converted back.
    EXPECT_EQ(label.textColor(), 0xFF0000u);
    label.setText("<b>x</b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText); // texts from data are never read as markup
}

// The frame takes its parent's whole area when it is created and whenever the parent resizes, and
// it passes its title on to the parent window.
TEST(WindowEx, FillsItsWindowAndKeepsTheTitleAsSet)
{
    QWidget window;
    window.resize(300, 200);
    auto* frame = new WindowEx(&window);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 300, 200));
    window.show();
    window.resize(640, 480);
    EXPECT_EQ(frame->size(), QSize(640, 480));
    // Asks for 60 x 60, but the geometry stays the parent's full 640 x 480.
    frame->setGeometry(0, 0, 60, 60); // its design place
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 640, 480));

    frame->setTitle("人员列表");
    EXPECT_EQ(frame->title(), "人员列表");
    EXPECT_EQ(window.windowTitle(), "人员列表");
    frame->setBackgroundImage(pngBytes(4, 4));
    // Only the byte counts are compared, since each pngBytes call encodes afresh.
    EXPECT_EQ(frame->backgroundImage().size(), pngBytes(4, 4).size());

    QSignalSpy keys(frame, &WindowEx::keyEvent);
    QTest::keyClick(frame, Qt::Key_Return);
    ASSERT_EQ(keys.count(), 2);
    // The click's second report is the release, code 13 with 0 for up.
    EXPECT_EQ(keys[1], (QList<QVariant>{13, 0}));
}

// Enter's up events that a control raises for a press that reached it: a repeated press alone, then one
// first press, each followed by the release.
template <typename Control> std::vector<int> enterUpEvents(Control& control)
{
    // The events go straight to the control, with no window system involved; the spy counts up
    // across both rounds.
    QSignalSpy keys(&control, &Control::keyEvent);
    std::vector<int> ups;
    for (const bool repeated : {true, false}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeated);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&control, &press);
        QCoreApplication::sendEvent(&control, &release);
        // The count is cumulative, so {0, 1} means the repeated round raised no up and the
        // first-press round raised exactly one.
        ups.push_back(int(std::count(keys.begin(), keys.end(), QList<QVariant>{13, 0})));
    }
    return ups;
}

// Held down, Enter repeats its press: a repeat that reaches a control whose press went elsewhere arms
// nothing, so its release raises no up event there.
TEST(EnterPress, ARepeatedPressArmsNoKitControl)
{
    // Each of the four controls must arm only on a first press.
    PictureEx picture;
    WindowEx frame;
    EditboxEx edit;
    SuperlistboxEx list;
    const std::vector<int> oneUpForTheFirstPressOnly{0, 1};
    EXPECT_EQ(enterUpEvents(picture), oneUpForTheFirstPressOnly);
    EXPECT_EQ(enterUpEvents(frame), oneUpForTheFirstPressOnly);
    EXPECT_EQ(enterUpEvents(edit), oneUpForTheFirstPressOnly);
    EXPECT_EQ(enterUpEvents(list), oneUpForTheFirstPressOnly);
}

// Buttons are added with empty icon bytes and a caption only; clicking one reports its place
// counted from one.
TEST(ToolbarEx, ButtonsAreNumberedFromOneTopToBottom)
{
    ToolbarEx toolbar;
    toolbar.resize(128, 375);
    for (const char* caption : {"物品抽奖", "等级抽奖", "中奖列表"})
        toolbar.addButton(QByteArray(), caption);
    toolbar.show();
    // Waits until the toolbar is shown, so the buttons have their places before their positions
    // are compared and one is clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolbar));
    QSignalSpy clicks(&toolbar, &ToolbarEx::buttonClicked);

    const auto buttons = toolbar.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[1]->text(), "等级抽奖");
    EXPECT_LT(buttons[0]->y(), buttons[1]->y());
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 3);
    // There are only three buttons, so a fourth is nullptr.
    EXPECT_EQ(toolbar.button(4), nullptr);
}

// setPeriod starts the timer, and a period of 0 stops it and reads back as 0.
TEST(Timer, PeriodZeroStops)
{
    Timer timer;
    QSignalSpy ticks(&timer, &Timer::tick);
    timer.setPeriod(5);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(ticks.wait(60000)); // returns at the first tick: the limit only ends a hang
    timer.setPeriod(0);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.period(), 0);
    // Taken after the stop: any tick in the next 30 ms would raise the count.
    const qsizetype seen = ticks.count();
    QTest::qWait(30);
    EXPECT_EQ(ticks.count(), seen);
}

// Two radio buttons under one parent form one group, so checking the second unchecks the first; a
// button with autoDefault off is not pressed by Enter in a dialog.
TEST(Buttons, RadioButtonsOfOneWindowAreExclusiveAndButtonsAreNeverDefault)
{
    QWidget window;
    auto* add = new RadiobuttonsEx("增加", &window);
    auto* modify = new RadiobuttonsEx("修改", &window);
    add->setChecked(true);
    modify->setChecked(true);
    EXPECT_FALSE(add->isChecked());

    SuperbuttonEx button("退出");
    EXPECT_FALSE(button.autoDefault());
}

} // namespace

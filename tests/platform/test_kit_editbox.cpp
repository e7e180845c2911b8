/*
 * Tests the line edit's input filter as the user meets it: typed keys, pasted text, editing keys
 * and the key and double-click signals. Each filter value is tried on a fresh box, so no filter
 * outlives its case. The helper type() feeds characters one by one, and each table row states
 * which of them must survive.
 */
#include "platform/kit/EditboxEx.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using sortivo::EditboxEx;

namespace
{

// Types text key by key, non-ASCII characters as an input method without composition would.
void type(QWidget* box, const QString& text)
{
    // Each character is its own event, so the filter judges every character alone and never a
    // whole string.
    for (QChar c : text) {
        // ASCII goes through keyClicks. Other characters are sent with Key_unknown and only their
        // text, which is all the filter can then go by.
        if (c.unicode() < 0x80)
            QTest::keyClicks(box, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct FilterCase {
    int filter;
    QString typed;
    QString kept;
};

class EditboxFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

// Each row types every class of character: lower, upper, digit, non-ASCII, other, dot, blank.
TEST_P(EditboxFilterTest, TypedCharactersPassOrAreRefused)
{
    const FilterCase& c = GetParam();
    EditboxEx box;
    box.setInputFilter(c.filter);
    type(&box, c.typed);
    EXPECT_EQ(box.text().toStdString(), c.kept.toStdString()) << "filter " << c.filter;
}

// The trailing 9 after the blank shows that typing goes on after a refused character. For example,
// filter 492 keeps "5" and "9" and gives "59".
const QString everyClass = QStringLiteral("aZ5中-. 9");

INSTANTIATE_TEST_SUITE_P(Filters, EditboxFilterTest,
                         ::testing::Values(FilterCase{0, everyClass, everyClass},        //
                                           FilterCase{492, everyClass, "59"},            // digits only
                                           FilterCase{480, everyClass, "aZ59"},          // digits and letters
                                           FilterCase{352, everyClass, "aZ5.9"},         // and "."
                                           FilterCase{256, everyClass, "aZ5中-.9"},      // no blanks
                                           FilterCase{1, everyClass, ""},                // nothing at all
                                           FilterCase{4, "abcXY", "XY"},                 // bits on their own
                                           FilterCase{8, "abcXY", "abc"},                //
                                           FilterCase{32, QStringLiteral("中a，"), "a"}, // full-width too
                                           FilterCase{64, "a-_@1", "a1"}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             // Gives each instance a readable name, for example "filter492_1" for
                             // the second row.
                             return "filter" + std::to_string(info.param.filter) + "_" + std::to_string(info.index);
                         });

TEST(EditboxEx, EditingKeysStayAllowedExceptWhenReadOnly)
{
    // setText leaves the cursor at the end. Backspace removes "3", Home moves to the start and
    // Delete removes "1", so "2" is expected under every filter here.
    for (int filter : {0, 492, 256}) {
        EditboxEx box;
        box.setInputFilter(filter);
        box.setText("123");
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keyClick(&box, Qt::Key_Delete);
        EXPECT_EQ(box.text(), "2") << "filter " << filter;
    }

    EditboxEx readOnly;
    // With filter 1 the box refuses edits: Backspace, Delete and Ctrl+X all leave "shown" as it
    // was.
    readOnly.setInputFilter(1);
    readOnly.setText("shown");
    QTest::keyClick(&readOnly, Qt::Key_Backspace);
    QTest::keyClick(&readOnly, Qt::Key_Home);
    QTest::keyClick(&readOnly, Qt::Key_Delete);
    QTest::keyClick(&readOnly, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(readOnly.text(), "shown");

    // Filter 0 makes the box editable again, so End followed by "!" appends.
    readOnly.setInputFilter(0);
    QTest::keyClick(&readOnly, Qt::Key_End);
    QTest::keyClicks(&readOnly, "!");
    EXPECT_EQ(readOnly.text(), "shown!");
}

TEST(EditboxEx, PasteKeepsOnlyAcceptedCharacters)
{
    QApplication::clipboard()->setText(QStringLiteral("12 ab.3中"));
    // The clipboard holds "12 ab.3中". Filter 492 keeps the digits "123", filter 256 drops only the
    // blank, filter 1 keeps nothing and filter 0 keeps it all.
    const std::pair<int, QString> cases[] = {{492, "123"}, {256, "12ab.3中"}, {1, ""}, {0, "12 ab.3中"}};
    for (const auto& [filter, kept] : cases) {
        EditboxEx box;
        box.setInputFilter(filter);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text().toStdString(), kept.toStdString()) << "filter " << filter;
    }
}

TEST(EditboxEx, ReportsKeysDownThenUpAndDoubleClicks)
{
    EditboxEx box;
    QSignalSpy keys(&box, &EditboxEx::keyEvent);
    QSignalSpy doubleClicks(&box, &EditboxEx::doubleClicked);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_A);
    // Each key click yields two signals, down then up, so two clicks give four.
    ASSERT_EQ(keys.count(), 4);
    // Each signal carries the key code and 1 for down or 0 for up. 13 is the code of Return and 65
    // the code of A.
    EXPECT_EQ(keys[0], (QList<QVariant>{13, 1}));
    EXPECT_EQ(keys[1], (QList<QVariant>{13, 0}));
    EXPECT_EQ(keys[3], (QList<QVariant>{65, 0}));
    QTest::mouseDClick(&box, Qt::LeftButton);
    EXPECT_EQ(doubleClicks.count(), 1);
}

} // namespace

/*
 * Tests a list widget whose rows and columns count from one. It covers the scroll callback and
 * paging at the end, how removing all rows resets, the range checks on cells and selection, which
 * clicks count, hiding and removing columns, column styles, and a single layout per fill. The
 * fixture shows a 300 by 200 list with three columns and 20-pixel rows, and it records every
 * position the scroll callback reports in positions.
 */
#include "platform/kit/SuperlistboxEx.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using sortivo::SuperlistboxEx;

namespace
{

// The list, counting its layouts.
class CountingListbox : public SuperlistboxEx
{
public:
    // Counts each layout pass and then hands on to the base, so the list is still laid out.
    void doItemsLayout() override
    {
        ++layouts;
        SuperlistboxEx::doItemsLayout();
    }
    int layouts = 0;
};

// A shown list of three columns, rows of 20 pixels.
class ListboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(300, 200);
        list.setRowHeight(20);
        list.insertColumn(40, "序号");
        list.insertColumn(75, "奖项名称");
        list.insertColumn(60, "备注");
        // Every position reported is recorded. Tests clear the vector just before the step they
        // check.
        list.setScrollCallback([this](int position) { positions.push_back(position); });
        list.show();
        // The list must be exposed before the header height and viewport size measured below are
        // real.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void fill(int rows)
    {
        for (int i = 1; i <= rows; ++i) {
            // appendRow returns the one-based number of the new row, which setCellText then uses.
            const int row = list.appendRow();
            list.setCellText(row, 1, QString::number(i));
            list.setCellText(row, 2, "level " + std::to_string(i));
        }
        // The layout of the whole fill happens at this repaint, as the large-fill test checks.
        list.repaint();
    }

    // Turns a one-based row into model row row - 1, and takes the cell in model column 1, the
    // second column.
    QPoint rowCentre(int row) const { return list.visualRect(list.model()->index(row - 1, 1)).center(); }

    CountingListbox list;
    std::vector<int> positions;
};

TEST_F(ListboxTest, RowAreaIsTheViewportBelowTheHeader)
{
    const int frame = list.frameWidth();
    // The row area is the 200-pixel height less a frame width at the top and at the bottom, less
    // the header.
    EXPECT_EQ(list.rowAreaHeight(), 200 - 2 * frame - list.horizontalHeader()->height());
    EXPECT_EQ(list.rowHeight(), 20);
}

TEST_F(ListboxTest, LargestScrollPositionIsContentHeightLessRowArea)
{
    for (int rows : {50, 120}) {
        list.removeAllRows();
        fill(rows);
        ASSERT_EQ(list.rowCount(), rows);
        positions.clear();
        list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); // the thumb dragged down
        ASSERT_FALSE(positions.empty());
        // For example, if the row area were 170 pixels, 50 rows would give 1000 - 170 = 830, and
        // (830 + 170) / 20 = 50.
        EXPECT_EQ(positions.back(), rows * 20 - list.rowAreaHeight()) << rows << " rows";
        EXPECT_EQ(list.verticalScrollBar()->maximum(), rows * 20 - list.rowAreaHeight());
        // Exactly the position the paging rule waits for: the view's bottom edge at the last row.
        EXPECT_EQ((positions.back() + list.rowAreaHeight()) / 20, rows);
    }
}

// The paged lists append a slice from inside the callback when the end is reached.
TEST_F(ListboxTest, CallbackMayAppendRowsAtTheEnd)
{
    list.setScrollCallback([this](int position) {
        const int loaded = list.rowCount();
        // Loads another slice only when the bottom edge of the view sits on the last loaded row
        // and fewer than 120 rows are loaded.
        if ((position + list.rowAreaHeight()) / list.rowHeight() == loaded && loaded < 120)
            fill(std::min(50, 120 - loaded));
    });
    fill(50);
    // Each drag to the bottom loads one slice: 50 rows become 100, then 120, and after that the
    // cap of 120 stops further loading.
    for (int expected : {100, 120, 120}) {
        list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(list.rowCount(), expected);
    }
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 120 * 20 - list.rowAreaHeight());
}

TEST_F(ListboxTest, RemovingAllRowsReportsTopAndClearsSelection)
{
    fill(60);
    // Scrolls down 300 pixels (15 rows) first, so the reported top is a real change of position.
    list.verticalScrollBar()->setValue(300);
    list.setSelection(5);
    ASSERT_EQ(list.selection(), 5);
    positions.clear();

    list.removeAllRows();
    EXPECT_EQ(list.rowCount(), 0);
    // Selection 0 means no row is selected.
    EXPECT_EQ(list.selection(), 0);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 0);

    // A new first page starts at the top: laying it out reports no stale position.
    positions.clear();
    fill(60);
    // Lets any deferred layout run, so a stale position it reported would show up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);

    // Also reported when the list was at the top already.
    list.removeAllRows();
    // Even with no scroll movement, removing all rows reports position 0 exactly once.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], 0);
}

TEST_F(ListboxTest, CellsCountFromOneAndIgnoreOutOfRange)
{
    fill(2);
    list.setCellText(2, 3, std::string("备注二"));
    EXPECT_EQ(list.cellText(1, 1), "1");
    EXPECT_EQ(list.cellText(2, 2), "level 2");
    EXPECT_EQ(list.cellString(2, 3), "备注二");
    EXPECT_EQ(list.model()->data(list.model()->index(0, 1)).toString(), "level 1"); // row 1 = model row 0

    // Row 0, row 3 of two rows, column 0, column 4 of three, and negative values are all out of
    // range. Writes to them are ignored and reads give an empty string.
    for (auto [row, column] : std::vector<std::pair<int, int>>{{0, 1}, {3, 1}, {1, 0}, {1, 4}, {-1, -1}}) {
        list.setCellText(row, column, "x");
        EXPECT_EQ(list.cellText(row, column), "") << row << "," << column;
    }
    EXPECT_EQ(list.cellText(1, 2), "level 1");

    // insertRow returns the number of the new row, and the old row 1 moves down to row 2.
    EXPECT_EQ(list.insertRow(1), 1); // before the first
    EXPECT_EQ(list.cellText(2, 1), "1");
    list.removeRow(1);
    EXPECT_EQ(list.cellText(1, 1), "1");
    // With two rows, any row number past the end appends, giving row 3.
    EXPECT_EQ(list.insertRow(99), 3); // past the end appends
}

TEST_F(ListboxTest, SelectionOutOfRangeStoresNone)
{
    fill(3);
    EXPECT_EQ(list.selection(), 0);
    for (int row : {1, 3, 2}) {
        list.setSelection(row);
        EXPECT_EQ(list.selection(), row);
    }
    for (int row : {0, 4, -1}) {
        // Row 2 is selected first, so an out-of-range row must clear the selection, not merely
        // leave it at 0.
        list.setSelection(2);
        list.setSelection(row);
        EXPECT_EQ(list.selection(), 0) << row;
    }
}

TEST_F(ListboxTest, ClicksOnRowsOnly)
{
    fill(3);
    QSignalSpy clicks(&list, &SuperlistboxEx::clicked);
    QSignalSpy doubleClicks(&list, &SuperlistboxEx::doubleClicked);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.selection(), 2);

    // y = 90 lies below the three rows (60 pixels) but still inside the row area, as the next line
    // checks.
    const QPoint belowLastRow(50, 3 * 20 + 30);
    ASSERT_LT(belowLastRow.y(), list.rowAreaHeight());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, belowLastRow);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, belowLastRow);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 0);

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowCentre(3));
    EXPECT_EQ(doubleClicks.count(), 1);

    const qsizetype before = clicks.count();
    // A right-button click does not count as a click.
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rowCentre(1));
    EXPECT_EQ(clicks.count(), before);
}

TEST_F(ListboxTest, EnterIsReportedDownThenUp)
{
    QSignalSpy keys(&list, &SuperlistboxEx::keyEvent);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys[0], (QList<QVariant>{13, 1}));
    EXPECT_EQ(keys[1], (QList<QVariant>{13, 0}));
}

TEST_F(ListboxTest, ColumnWidthZeroHidesAndRemovalBelowOneRemovesAll)
{
    fill(1);
    EXPECT_EQ(list.columnWidth(2), 75);
    // A width of 0 hides the column, here model column 1. Its width then reads 0, and its cells
    // keep their text.
    list.setColumnWidth(2, 0);
    EXPECT_TRUE(list.isColumnHidden(1));
    EXPECT_EQ(list.columnWidth(2), 0);
    EXPECT_EQ(list.cellText(1, 2), "level 1"); // hidden, not gone
    list.setColumnWidth(2, 90);
    EXPECT_FALSE(list.isColumnHidden(1));
    EXPECT_EQ(list.columnWidth(2), 90);

    // Removing column 1 moves the later columns down by one, so the old column 2 with its title
    // and cells becomes column 1.
    list.removeColumn(1);
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.columnTitle(1), "奖项名称");
    EXPECT_EQ(list.cellText(1, 1), "level 1");
    // Any number below one removes every column. Numbering starts again at 1 afterwards.
    list.removeColumn(0);
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_EQ(list.insertColumn(40, "序号"), 1);
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), "序号");
}

TEST_F(ListboxTest, StyledColumnTakesItsColour)
{
    fill(1);
    // The test expects column 3's cells in pure red and bold, and leaves the other columns without
    // a foreground colour.
    list.setColumnAttributes(3, "", 1, 1, 255);
    const QModelIndex cell = list.model()->index(0, 2);
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(list.columnTitle(3), "");
    EXPECT_FALSE(list.model()->index(0, 1).data(Qt::ForegroundRole).isValid());
}

// A fill lays the list out once, at its repaint, and tells the view of no cell on the way: the view's work
// is the same however many rows a fill brings.
TEST_F(ListboxTest, ALargeFillIsLaidOutOnceAtItsRepaint)
{
    // Counts per-cell change notifications to the view. The fill is expected to send none.
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    list.layouts = 0;
    // 20,000 rows of three cells each, which gives 60,000 cell writes.
    for (int i = 1; i <= 20000; ++i) {
        const int row = list.appendRow();
        for (int column = 1; column <= 3; ++column)
            list.setCellText(row, column, QString::number(i));
    }
    list.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.rowCount(), 20000);
    EXPECT_EQ(list.layouts, 1);
    EXPECT_EQ(changed.count(), 0);
    // 20,000 rows of 20 pixels give 400,000 pixels, less the row area.
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 20000 * 20 - list.rowAreaHeight());
}

} // namespace

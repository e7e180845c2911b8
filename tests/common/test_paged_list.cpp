/*
 * Tests loadMoreRows and sliceQuery on a fixture database. Each list test fills choujiang_lb,
 * writes a first page of 50 rows into a real list that has a scroll callback, then scrolls to the
 * end and counts the rows. The tests check that slices of pageSize follow until paging.total, that
 * rows added afterwards are not loaded, and that a repeated scroll position loads nothing.
 */
#include "common/PagedList.h"
#include "platform/kit/SuperlistboxEx.h"
#include "support/DatabaseFixture.h"

#include <QScrollBar>

namespace sortivo::test
{
namespace
{

class PagedListTest : public DatabaseFixture
{
protected:
    // Participants first to last, named and coded after their number.
    void addParticipants(int first, int last)
    {
        // A recursive CTE counts from first to last; each participant gets "p" and its number as
        // the name and the number padded to five digits as the code, so 7 gives p7 and 00007.
        program.db.Exec("WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT i + 1 FROM n " +
                        "WHERE i < " + std::to_string(last) +
                        ") INSERT INTO choujiang_lb(名称, 兑奖代号) SELECT 'p' || i, printf('%05d', i) FROM n");
    }
    void prepare(int participants)
    {
        addParticipants(1, participants);
        list.setGeometry(0, 0, 300, 200);
        list.insertColumn(80, "id");
        // Scrolling calls this callback, in the same way as a window's own callback.
        list.setScrollCallback([this](int position) {
            loadMoreRows(program, paging, list, position,
                         [](const SqliteDataset& record) { return RowCells{record.ReadText("id")}; });
        });
        list.show();

        // The owner's first page.
        paging.currentQuery = "select * from choujiang_lb";
        paging.total = participants;
        // The first page holds the numbers 1 to 50, so the ids of later slices must continue from
        // 51.
        for (int i = 1; i <= std::min(participants, pageSize); ++i)
            list.setCellText(list.appendRow(), 1, std::to_string(i));
        list.repaint();
    }
    // Setting the scroll bar to its maximum makes the list report the end position to the
    // callback.
    void scrollToEnd() { list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum()); }

    PagingState paging;
    SuperlistboxEx list;
};

TEST_F(PagedListTest, SlicesOfFiftyUntilTheTotalIsLoaded)
{
    prepare(230);
    // Rows added after the first page are not counted: the last slice asks for the 30 the total leaves.
    addParticipants(231, 260);
    std::vector<int> counts;
    for (int arrival = 0; arrival < 5; ++arrival) {
        scrollToEnd();
        counts.push_back(list.rowCount());
    }
    // Each scroll to the end adds one slice, giving 100, 150 and 200; the fourth adds only the 30
    // that reach 230, and the fifth finds the total reached.
    EXPECT_EQ(counts, (std::vector<int>{100, 150, 200, 230, 230}));
    for (int row = 1; row <= 230; ++row)
        ASSERT_EQ(list.cellString(row, 1), std::to_string(row)) << "rows continue in id order";
}

TEST_F(PagedListTest, TotalOfFiftyOneAppendsOneRowOnce)
{
    prepare(51);
    scrollToEnd();
    // With a total of 51, the first scroll loads the one remaining row and the second loads
    // nothing.
    EXPECT_EQ(list.rowCount(), 51);
    scrollToEnd();
    EXPECT_EQ(list.rowCount(), 51);
}

TEST_F(PagedListTest, ScrollingWithinTheLoadedRowsOrRepeatingAPositionAppendsNothing)
{
    prepare(120);
    // Half way down stays within the 50 loaded rows, so no slice is read.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
    EXPECT_EQ(list.rowCount(), 50);

    // The same end position reported twice: the second is filtered.
    const int end = list.verticalScrollBar()->maximum();
    // The call is made directly with the same position twice; the second call is ignored even
    // though the total of 120 is not yet reached.
    loadMoreRows(program, paging, list, end, [](const SqliteDataset&) { return RowCells{}; });
    EXPECT_EQ(list.rowCount(), 100);
    loadMoreRows(program, paging, list, end, [](const SqliteDataset&) { return RowCells{}; });
    EXPECT_EQ(list.rowCount(), 100);
}

TEST(PagedListSql, SliceKeepsASearchAndAddsTheOrderAndLimit)
{
    // The order by id and the limit, offset 100 and count 20, are appended after the search's
    // where clause.
    EXPECT_EQ(sliceQuery("select * from 中奖列表 where 兑奖状态='0' and 兑奖代号 like'%01%'", 100, 20),
              "select * from 中奖列表 where 兑奖状态='0' and 兑奖代号 like'%01%' order by id limit 100,20");
}

} // namespace
} // namespace sortivo::test

#include "common/PagedList.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/Texts.h"
#include "platform/kit/SuperlistboxEx.h"

namespace sortivo
{

std::string sliceQuery(const std::string& currentQuery, int offset, int count)
{
    return currentQuery + " order by id limit " + toText(offset) + "," + toText(count);
}

void loadMoreRows(Program& program, PagingState& paging, SuperlistboxEx& list, int scrollPosition, const RowFill& fill)
{
    if (scrollPosition == paging.lastScrollPosition)
        return;
    paging.lastScrollPosition = scrollPosition;

    const int loaded = list.rowCount();
    const int total = paging.total;
    if (loaded >= total)
        return;
    const int rowHeight = list.rowHeight();
    if (rowHeight <= 0)
        return;
    // Rows from the top of the content down to the bottom edge of the view: equal to the loaded rows
    // only when the view stands at the very end of them.
    const int reached = int(truncateToInteger((double(scrollPosition) + list.rowAreaHeight()) / rowHeight));
    if (reached != loaded)
        return;

    int count = pageSize;
    if (numGreater(double(reached) + pageSize - total, 0))
        count = total - reached;

    const int n = runQuery(program.records, program.db, sliceQuery(paging.currentQuery, reached, count)).rows;
    for (int i = 1; i <= n; ++i) {
        program.records.Next();
        const int row = list.insertRow(reached + i);
        fill(program.records, row);
    }
    list.repaint();
    program.records.Close();
}

} // namespace sortivo

#pragma once
// Paged loading of a long list: the first page is the list owner's; further slices of 50 rows are
// appended when the operator scrolls to the end of what is loaded.

#include "common/ListRows.h"

#include <string>

namespace sortivo
{

struct Program;
class SuperlistboxEx;

// One per paged list, program-wide: it outlives the window.
struct PagingState {
    std::string currentQuery; // without ORDER BY and LIMIT
    int total = 0;            // the current query's row count at its first page
    int lastScrollPosition = 0;
};

inline constexpr int pageSize = 50;

// The paging rule, run from the list's scroll callback with the vertical scroll position in pixels. A
// slice that cannot be read shows the read-failure box over the list's window and appends nothing; the
// next arrival at the end tries again.
void loadMoreRows(Program& program, PagingState& paging, SuperlistboxEx& list, int scrollPosition,
                  const CellReader& readCells);

// "order by id limit a,f": the slice of f rows after the first a.
std::string sliceQuery(const std::string& currentQuery, int offset, int count);

} // namespace sortivo

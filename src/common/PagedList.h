#pragma once
// Paged loading of a long list: the first page is the list owner's; further slices of 50 rows are
// appended when the operator scrolls to the end of what is loaded. Rows are read whole before the list is
// touched, so a read that fails (a lock held by another program) leaves the list as it was.

#include <functional>
#include <string>
#include <vector>

namespace sortivo
{

struct Program;
struct ReadResult;
class SqliteDataset;
class SuperlistboxEx;

// One per paged list, program-wide: it outlives the window.
struct PagingState {
    std::string currentQuery; // without ORDER BY and LIMIT
    int total = 0;            // the current query's row count at its first page
    int lastScrollPosition = 0;
};

// The cells of one list row, column 1 first.
using RowCells = std::vector<std::string>;
// The cells of the row that the record set stands on.
using CellReader = std::function<RowCells(const SqliteDataset& record)>;

inline constexpr int pageSize = 50;

// Counts sql and reads the cells of at most `limit` of its rows into rows. The result's rows are the
// count of the whole query; when it failed, rows is to be dropped.
ReadResult readFirstRows(Program& program, const std::string& sql, int limit, const CellReader& readCells,
                         std::vector<RowCells>& rows);

// Writes cells into the list's row, without repainting.
void setRowCells(SuperlistboxEx& list, int row, const RowCells& cells);

// The paging rule, run from the list's scroll callback with the vertical scroll position in pixels. A
// slice that cannot be read shows the read-failure box over the list's window and appends nothing; the
// next arrival at the end tries again.
void loadMoreRows(Program& program, PagingState& paging, SuperlistboxEx& list, int scrollPosition,
                  const CellReader& readCells);

// "order by id limit a,f": the slice of f rows after the first a.
std::string sliceQuery(const std::string& currentQuery, int offset, int count);

} // namespace sortivo

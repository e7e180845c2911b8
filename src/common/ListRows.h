#pragma once
// A list's rows read whole before the list is touched: a read that fails (a lock held by another program)
// leaves the list showing what it showed.

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace sortivo
{

struct Program;
struct ReadResult;
class SqliteDataset;
class SuperlistboxEx;

// The cells of one list row, column 1 first.
using RowCells = std::vector<std::string>;
// The cells of the row that the record set stands on.
using CellReader = std::function<RowCells(const SqliteDataset& record)>;

inline constexpr int allRows = std::numeric_limits<int>::max();

// Counts sql and reads the cells of at most `limit` of its rows into rows. The result's rows are the
// count of the whole query; when it failed, rows is to be dropped.
ReadResult readListRows(Program& program, const std::string& sql, const CellReader& readCells,
                        std::vector<RowCells>& rows, int limit = allRows);

// Writes cells into the list's row, without repainting.
void setRowCells(SuperlistboxEx& list, int row, const RowCells& cells);
// Appends the rows at the end of the list, without repainting.
void appendRows(SuperlistboxEx& list, const std::vector<RowCells>& rows);

} // namespace sortivo

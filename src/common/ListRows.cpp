/*
 * Reads a list's rows into memory first, then writes them into a SuperlistboxEx. readListRows
 * counts the query with runQuery and reads at most limit rows through readCounted; setRowCells and
 * appendRows then fill the list without repainting it.
 */
#include "common/ListRows.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "platform/kit/SuperlistboxEx.h"

#include <algorithm>

namespace sortivo
{

ReadResult readListRows(Program& program, const std::string& sql, const CellReader& readCells,
                        std::vector<RowCells>& rows, int limit)
{
    const ReadResult counted = runQuery(program.records, program.db, sql);
    // The read is capped at limit while the returned count stays the whole query's: 120 rows with
    // limit 50 push 50 cells and return 120.
    const ReadResult read =
        readCounted(program.records, {std::min(counted.rows, limit), counted.failureCode},
                    [&rows, &readCells](const SqliteDataset& record, int) { rows.push_back(readCells(record)); });
    // A failure reports 0 rows, so a partly read slice is never taken for the query's size.
    if (read.failed())
        return {0, read.failureCode};
    return counted;
}

void setRowCells(SuperlistboxEx& list, int row, const RowCells& cells)
{
    // cells[0] goes to list column 1.
    for (std::size_t column = 0; column < cells.size(); ++column)
        list.setCellText(row, int(column) + 1, cells[column]);
}

void appendRows(SuperlistboxEx& list, const std::vector<RowCells>& rows)
{
    for (const RowCells& cells : rows)
        setRowCells(list, list.appendRow(), cells);
}

} // namespace sortivo

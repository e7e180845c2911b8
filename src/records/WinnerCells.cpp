/*
 * Builds the twelve cells of one winners-list row by feeding the record's named fields through
 * forEachWinnerCell, the same rule the CSV export applies.
 */
#include "records/WinnerCells.h"

#include "common/SqliteDataset.h"

namespace sortivo
{

std::vector<std::string> winnerCells(const SqliteDataset& record, const std::string& noPrizeLabel)
{
    std::vector<std::string> cells;
    cells.reserve(winnerCellCount);
    forEachWinnerCell([&](WinnerField field) { return record.ReadText(winnerFieldNames[field]); }, noPrizeLabel,
                      [&](std::string_view cell) { cells.emplace_back(cell); });
    return cells;
}

} // namespace sortivo

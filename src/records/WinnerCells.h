#pragma once
// What one row of the winners list shows, from a record of the view 中奖列表: the list's cells and the
// CSV export's fields come from the same rule, so a row reads the same on screen and in the file.

#include <string>
#include <vector>

namespace sortivo
{

class SqliteDataset;

inline constexpr int winnerCellCount = 12;

// The twelve cells of the record set's current record, column 1 to 12. A level result shows the level's
// prize text; an item result its prize's name, or noPrizeLabel when it won none.
std::vector<std::string> winnerCells(const SqliteDataset& record, const std::string& noPrizeLabel);

} // namespace sortivo

#pragma once
// What one row of the winners list shows, from a record of the view 中奖列表: the list's cells and the
// CSV export's fields come from the same rule, so a row reads the same on screen and in the file.

#include <string>
#include <string_view>
#include <vector>

namespace sortivo
{

class SqliteDataset;

inline constexpr int winnerCellCount = 12;

// The view's fields a row is made of, and their names in the view.
enum WinnerField : int {
    WinnerId,
    WinnerName,
    WinnerCode,
    WinnerLevelName,
    WinnerDrawKind,
    WinnerDrawNumber,
    WinnerPrizeName,
    WinnerLevelPrize,
    WinnerRounds,
    WinnerDrawTime,
    WinnerCancelled,
    WinnerRedeemed,
    WinnerRedeemTime,
    winnerFieldCount
};
inline constexpr const char* winnerFieldNames[winnerFieldCount] = {
    "id",       "名称", "兑奖代号", "奖项名称",   "抽奖方式", "抽奖编号", "奖品名称",
    "jiangpin", "轮数", "抽奖时间", "中奖后状态", "兑奖状态", "兑奖时间",
};

// The rule for one row: cell(text) for columns 1 to 12 in order, each text from read(field), the
// field's text of the current record (a string or a view; empty for NULL or a missing field). A level
// result shows the level's prize text; an item result its prize's name, or noPrizeLabel when it won none.
template <class Read, class Cell> void forEachWinnerCell(const Read& read, std::string_view noPrizeLabel, Cell&& cell)
{
    cell(std::string_view(read(WinnerId)));
    cell(std::string_view(read(WinnerName)));
    cell(std::string_view(read(WinnerCode)));
    cell(std::string_view(read(WinnerLevelName)));
    const auto kind = read(WinnerDrawKind);
    cell(std::string_view(kind));
    cell(std::string_view(read(WinnerDrawNumber)));
    if (std::string_view(kind) == "等级抽奖") {
        cell(std::string_view(read(WinnerLevelPrize)));
    } else {
        const auto prize = read(WinnerPrizeName);
        cell(std::string_view(prize).empty() ? noPrizeLabel : std::string_view(prize));
    }
    cell(std::string_view(read(WinnerRounds)));
    cell(std::string_view(read(WinnerDrawTime)));
    cell(std::string_view(std::string_view(read(WinnerCancelled)) == "1" ? "取消" : "正常"));
    cell(std::string_view(std::string_view(read(WinnerRedeemed)) == "1" ? "已兑奖" : "未兑奖"));
    cell(std::string_view(read(WinnerRedeemTime)));
}

// The twelve cells of the record set's current record, column 1 to 12.
std::vector<std::string> winnerCells(const SqliteDataset& record, const std::string& noPrizeLabel);

} // namespace sortivo

#include "records/WinnerCells.h"

#include "common/SqliteDataset.h"

namespace sortivo
{

std::vector<std::string> winnerCells(const SqliteDataset& record, const std::string& noPrizeLabel)
{
    std::string prize;
    if (record.ReadText("抽奖方式") == "等级抽奖") {
        prize = record.ReadText("jiangpin");
    } else {
        prize = record.ReadText("奖品名称");
        if (prize.empty())
            prize = noPrizeLabel;
    }
    return {
        record.ReadText("id"),
        record.ReadText("名称"),
        record.ReadText("兑奖代号"),
        record.ReadText("奖项名称"),
        record.ReadText("抽奖方式"),
        record.ReadText("抽奖编号"),
        std::move(prize),
        record.ReadText("轮数"),
        record.ReadText("抽奖时间"),
        record.ReadText("中奖后状态") == "1" ? "取消" : "正常",
        record.ReadText("兑奖状态") == "1" ? "已兑奖" : "未兑奖",
        record.ReadText("兑奖时间"),
    };
}

} // namespace sortivo

// The winners export at event scale: 100,000 unredeemed results. The export reads the list's query once
// and formats every row; the baseline steps the same query with raw SQLite and reads every column as
// text. Each run prints the ratio of the two.
#include "platform/Files.h"
#include "records/WinnersCsvExport.h"
#include "records/WinnersWindow.h"
#include "support/BenchProgram.h"
#include "support/RawBaseline.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace sortivo
{
namespace
{

constexpr int results = 100000;

const std::vector<std::string> titles = {"id",   "用户名称", "兑奖代号", "奖项", "抽奖方式", "抽奖编号",
                                         "奖品", "轮数",     "抽奖时间", "状态", "兑奖状态", "兑奖时间"};

// A register of 100,000 results: nine in ten of level draws, the rest item draws with or without a prize.
struct Register : bench::BenchProgram {
    Register()
        : BenchProgram("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values ('一等奖','10','1',"
                       "'平板电脑','');"
                       "insert into jiangpin_lb(name,数量,抽中概率) values ('保温杯','5','20');"
                       "with recursive n(i) as (select 1 union all select i+1 from n where i<" +
                       std::to_string(results) +
                       ") insert into choujiang_lb(名称,兑奖代号) select '参与者' || i, printf('%012d', i) from n;"
                       "insert into lb_zhongjiang(yh_id,奖项,抽奖方式,抽奖编号,奖品,轮数,抽奖时间,中奖后状态,兑奖状态,"
                       "兑奖时间) select id, case when id % 10 = 0 then 0 else 1 end, case when id % 10 = 0 then "
                       "'物品抽奖' else '等级抽奖' end, case when id % 10 = 0 then 'A-' || id else '' end, case when "
                       "id % 20 = 0 then 1 else 333333333 end, 1, '2015-12-29 10:5', '0', '0', '' from choujiang_lb "
                       "order by id")
    {
    }

    std::optional<QByteArray> exportCsv()
    {
        return winnersCsvFromQuery(program, WinnersWindow::unredeemedQuery, "未兑奖列表", titles, "谢谢参与");
    }

    QTemporaryDir out;
};

Register& reg()
{
    static Register instance;
    return instance;
}

// Each iteration steps the query raw (every column read as text), then exports (to bytes, or on to a
// file with arg 1); the target is the export to bytes.
void winnersExport(benchmark::State& state)
{
    const bool toFile = state.range(0) == 1;
    const std::string path = reg().out.path().toStdString() + "/winners.csv";
    bench::RawDb raw(reg().folder.databasePath(), -32768);
    // One untimed pass on each side first, so that both read from a warm page cache.
    raw.step(WinnersWindow::unredeemedQuery, true);
    reg().exportCsv();
    bench::compare(
        state, toFile ? 0 : 2.5,
        [&] {
            if (raw.step(WinnersWindow::unredeemedQuery, true) != results)
                state.SkipWithError("the query lost rows");
        },
        [&] {
            const std::optional<QByteArray> bytes = reg().exportCsv();
            if (!bytes || bytes->count("\r\n") != results + 1 || (toFile && !writeFile(path, *bytes)))
                state.SkipWithError("the export failed or lost rows");
        },
        [] {});
}
BENCHMARK(winnersExport)
    ->ArgName("toFile")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sortivo

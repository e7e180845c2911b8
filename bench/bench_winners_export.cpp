// The winners export at event scale: 100,000 unredeemed results. The export reads the list's query once
// and formats every row; the baseline steps the same query with raw SQLite and reads every column as
// text. The ratio of the two is printed at the end.
#include "common/Program.h"
#include "platform/Files.h"
#include "records/WinnersCsvExport.h"
#include "records/WinnersWindow.h"
#include "support/ProgramFolder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <sqlite3.h>

namespace sortivo
{
namespace
{

constexpr int results = 100000;

const std::vector<std::string> titles = {"id",   "用户名称", "兑奖代号", "奖项", "抽奖方式", "抽奖编号",
                                         "奖品", "轮数",     "抽奖时间", "状态", "兑奖状态", "兑奖时间"};

// A register of 100,000 results: nine in ten of level draws, the rest item draws with or without a prize.
struct Register {
    Register()
    {
        folder.execSql("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values ('一等奖','10','1',"
                       "'平板电脑','');"
                       "insert into jiangpin_lb(name,数量,抽中概率) values ('保温杯','5','20');"
                       "with recursive n(i) as (select 1 union all select i+1 from n where i<" +
                       std::to_string(results) +
                       ") insert into choujiang_lb(名称,兑奖代号) select '参与者' || i, printf('%012d', i) from n;"
                       "insert into lb_zhongjiang(yh_id,奖项,抽奖方式,抽奖编号,奖品,轮数,抽奖时间,中奖后状态,兑奖状态,"
                       "兑奖时间) select id, case when id % 10 = 0 then 0 else 1 end, case when id % 10 = 0 then "
                       "'物品抽奖' else '等级抽奖' end, case when id % 10 = 0 then 'A-' || id else '' end, case when "
                       "id % 20 = 0 then 1 else 333333333 end, 1, '2015-12-29 10:5', '0', '0', '' from choujiang_lb "
                       "order by id");
        // The export needs the connection and the record set alone.
        program.db.Open(folder.databasePath());
    }

    std::optional<QByteArray> exportCsv()
    {
        return winnersCsvFromQuery(program, WinnersWindow::unredeemedQuery, "未兑奖列表", titles, "谢谢参与");
    }

    test::ProgramFolder folder{test::ProgramFolder::Data::EmptySchema};
    Program program;
    QTemporaryDir out;
};

Register& reg()
{
    static Register instance;
    return instance;
}

void rawQuery(benchmark::State& state)
{
    sqlite3* db = reg().program.db.handle();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, WinnersWindow::unredeemedQuery, -1, &stmt, nullptr);
        std::size_t bytes = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                bytes += std::size_t(sqlite3_column_bytes(stmt, c));
            }
        }
        sqlite3_finalize(stmt);
        if (rows != results)
            state.SkipWithError("the query lost rows");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(rawQuery)->Unit(benchmark::kMillisecond);

void exportToBytes(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = reg().exportCsv();
        if (!bytes || bytes->count("\r\n") != results + 1)
            state.SkipWithError("the export lost rows");
    }
}
BENCHMARK(exportToBytes)->Unit(benchmark::kMillisecond);

void exportToFile(benchmark::State& state)
{
    const std::string path = reg().out.path().toStdString() + "/winners.csv";
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = reg().exportCsv();
        if (!bytes || !writeFile(path, *bytes))
            state.SkipWithError("the export failed");
    }
}
BENCHMARK(exportToFile)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's best time per iteration (over --benchmark_repetitions, if given), for the ratios
// printed after the table: on a shared machine the best run is the one least disturbed.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string& name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (!times.count(name) || time < times[name])
                times[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace
} // namespace sortivo

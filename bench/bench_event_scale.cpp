// The program's paths at event scale, each beside raw SQLite doing the same database work in the same
// run: 100,000 participants, 100,000 results and 200 prizes. Every row prints the program's time, the
// raw time, their ratio and the target ratio; the batch rows also print the peak memory each one added.
#include "common/PagedList.h"
#include "common/Settings.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/services/ThreadWork.h"
#include "records/ParticipantBatch.h"
#include "records/PrizeParticipantWindow.h"
#include "records/WinnersWindow.h"
#include "support/BenchProgram.h"
#include "support/RawBaseline.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace sortivo
{
namespace
{

constexpr int participants = 100000;
constexpr int results = 100000;
constexpr int prizes = 200;

// The insert every baseline row goes through: the program's row with its two texts bound.
const char* const rawInsert =
    "insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values (?,?,'0','0','0','0')";

// The event: participants with codes C1.., a tenth of them winners of a round, two reserved for level
// 1; five levels; the prizes; results spread over participants, levels and prizes, a tenth redeemed.
struct Event : bench::BenchProgram {
    Event()
        : BenchProgram(
              bench::rosterSql(participants) +
              "with recursive n(i) as (select 1 union all select i+1 from n where i<5) "
              "insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin) select i || '等奖', 10, 1, '奖品' || i from n;"
              "with recursive n(i) as (select 1 union all select i+1 from n where i<" +
              std::to_string(prizes) +
              ") insert into jiangpin_lb(name,数量,抽中概率) select '物品' || i, 10, i from n;"
              "with recursive n(i) as (select 1 union all select i+1 from n where i<" +
              std::to_string(results) +
              ") insert into lb_zhongjiang(yh_id,奖项,抽奖方式,抽奖编号,奖品,轮数,抽奖时间,兑奖状态) select "
              "i, case when i % 2 = 0 then 1 + i % 5 else 0 end, case when i % 2 = 0 then '等级抽奖' else '物品抽奖' "
              "end, 'N' || i, case when i % 2 = 0 then 0 else 1 + i % 200 end, 1, '2026-12-14 9:5', "
              "case when i % 10 = 0 then '1' else '0' end from n;")
    {
        writeSetting(program.programFolder, "kjzdsd", "50");
        writeSetting(program.programFolder, "cjjccw", "1");
    }

    std::string dbPath() const { return folder.databasePath(); }
    // The program's own page cache, so a baseline reads from a cache of the same size.
    int programCacheSize()
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(program.db.handle(), "PRAGMA cache_size", -1, &stmt, nullptr);
        const int size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -2000;
        sqlite3_finalize(stmt);
        return size;
    }
    void dropAddedParticipants()
    {
        folder.execSql("delete from choujiang_lb where id > " + std::to_string(participants));
    }
};

Event& event()
{
    static Event instance;
    return instance;
}

bool lastBoxIs(const char* title)
{
    const auto& shown = event().fakes.messageBox.shown;
    return !shown.empty() && shown.back().title == title;
}

std::string padded(long long number, int width)
{
    std::string digits = std::to_string(number);
    return std::string(std::size_t(std::max(0, width - int(digits.size()))), '0') + digits;
}

// The rows a run stores, made before the baseline's timing starts.
using Rows = std::vector<std::pair<std::string, std::string>>;

void batch(benchmark::State& state)
{
    Event& e = event();
    const int count = int(state.range(0));
    const int width = int(std::to_string(count).size());
    Rows rows;
    rows.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i)
        rows.emplace_back(padded(i, width), padded(i, width));
    bench::RawDb raw(e.dbPath(), e.programCacheSize());
    bench::compare(
        state, 1.5, [&] { raw.insert(rawInsert, rows); },
        [&] {
            runParticipantBatch(e.program, padded(1, width), std::to_string(count), nullptr);
            if (!lastBoxIs("OK ！"))
                state.SkipWithError("the batch was not stored");
        },
        [&] { e.dropAddedParticipants(); });
}
BENCHMARK(batch)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(batch)->Arg(1000000)->Iterations(8)->Unit(benchmark::kMillisecond)->UseManualTime();

// A roster of count names, half of them Chinese, written once per size as the operator's GBK file.
std::string rosterFile(int count)
{
    const std::string path = event().folder.path() + "/roster" + std::to_string(count) + ".txt";
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i % 2 ? "嘉宾" : "Guest ") + std::to_string(i) + "\r\n";
    writeFile(path, toGbk(text));
    return path;
}

void import(benchmark::State& state)
{
    Event& e = event();
    const int count = int(state.range(0));
    const std::string path = rosterFile(count);
    Rows rows;
    rows.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i)
        rows.emplace_back((i % 2 ? "嘉宾" : "Guest ") + std::to_string(i), importCode(i));
    bench::RawDb raw(e.dbPath(), e.programCacheSize());
    bench::compare(
        state, 1.5, [&] { raw.insert(rawInsert, rows); },
        [&] {
            e.fakes.fileDialog.setNextFileName(path);
            runRosterImport(e.program, "人员增加", nullptr);
            if (!lastBoxIs("OK ！"))
                state.SkipWithError("the roster was not stored");
        },
        [&] { e.dropAddedParticipants(); });
}
BENCHMARK(import)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(import)->Arg(1000000)->Iterations(8)->Unit(benchmark::kMillisecond)->UseManualTime();

// The participant list's first page against one raw run of its query; a page in the middle of the
// roster against the raw page SELECT.
void participantList(benchmark::State& state)
{
    Event& e = event();
    const bool firstPage = state.range(0) == 0;
    PrizeParticipantWindow window(e.program, nullptr);
    auto* list = window.findChild<SuperlistboxEx*>("超级列表框EX1");
    const int offset = participants / 2;
    if (!firstPage)
        while (list->rowCount() < offset)
            list->appendRow();
    bench::RawDb raw(e.dbPath(), e.programCacheSize());
    const std::string query = e.program.participantsPaging.currentQuery;
    bench::compare(
        state, firstPage ? 1.2 : 1.5,
        [&] {
            if (firstPage)
                raw.step(query, false);
            else
                raw.step(sliceQuery(query, offset, pageSize), true);
        },
        [&] {
            if (firstPage) {
                window.showParticipants();
                return;
            }
            window.loadMoreParticipants(offset * list->rowHeight() - list->rowAreaHeight());
            if (list->rowCount() != offset + pageSize)
                state.SkipWithError("no page was loaded");
        },
        [&] {
            while (!firstPage && list->rowCount() > offset)
                list->removeRow(list->rowCount());
            e.program.participantsPaging.lastScrollPosition = -1;
        });
}
BENCHMARK(participantList)->ArgName("later")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The winners list's first page against one raw pass of its query, the raw connection with the program's
// page cache: a smaller cache would make the raw side slower for a reason that is not the program's.
void winnersList(benchmark::State& state)
{
    Event& e = event();
    WinnersWindow window(e.program, nullptr);
    bench::RawDb raw(e.dbPath(), e.programCacheSize());
    const std::string query = e.program.winnersPaging.currentQuery;
    // Opening the window read the query on the program's connection; one pass here warms the raw side's
    // cache as well, so neither side's figure holds the reading of the file.
    raw.step(query, false);
    bench::compare(
        state, 1.1, [&] { raw.step(query, false); }, [&] { window.loadWinnersList(); }, [] {});
}
BENCHMARK(winnersList)->Unit(benchmark::kMillisecond)->UseManualTime();

// A level draw's start against the SQL it runs, each statement stepped once raw: ratio beside the start's
// own queries, with_ids_ratio beside them and the read of the ids the roll shows names from, which the
// start hands to a thread of its own. Each start's screen goes before the next, and its read with it.
void levelStart(benchmark::State& state)
{
    Event& e = event();
    ThreadWork threads;
    e.program.services.background = &threads;
    const std::string winners = std::to_string(state.range(0));
    LevelDrawScreen* screen = &e.openLevel(winners);
    bench::RawDb raw(e.dbPath(), e.programCacheSize());
    const bench::Timings timings = bench::timeSides(
        state,
        {[&] {
             raw.step("select id from choujiang_lb where 奖项='1' and 轮数='1000' ", true);
             const int reserved = raw.step("select id,轮数 from choujiang_lb where 必中待定 in('1','1') and "
                                           "轮数<必中轮数 and 轮数<1000 and  状态='0'",
                                           true);
             raw.step("select id,轮数 from choujiang_lb where 必中待定 in(0,0) and  轮数<1000 and  状态='0' order by "
                      "RANDOM() limit " +
                          std::to_string(state.range(0) - reserved),
                      true);
         },
         [&] { raw.step("select id from choujiang_lb where 轮数<1000 and  状态='0'", false); }},
        [&] {
            screen->toggleLevelDraw();
            if (e.startPicture().tag() != "2")
                state.SkipWithError("the draw did not start");
        },
        [&] { screen = &e.openLevel(winners); });
    std::vector<double> withIds = timings.raw[0];
    for (std::size_t i = 0; i < withIds.size(); ++i)
        withIds[i] += timings.raw[1][i];
    bench::ratioCounters(state, "", 1.2, timings.path, timings.raw[0]);
    bench::ratioCounters(state, "with_ids_", 0, timings.path, withIds);
    e.program.services.background = nullptr;
}
BENCHMARK(levelStart)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace sortivo

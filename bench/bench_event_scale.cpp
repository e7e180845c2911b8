// The program's paths at event scale, each beside raw SQLite doing the same database work in the same
// run: 100,000 participants, 100,000 results and 200 prizes. Every row prints the program's time, the
// raw time, their ratio and the target ratio; the batch rows also print the peak memory each one added.
#include "common/PagedList.h"
#include "common/Program.h"
#include "common/Settings.h"
#include "draw/LevelDrawScreen.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"
#include "records/ParticipantBatch.h"
#include "records/PrizeParticipantWindow.h"
#include "records/WinnersWindow.h"
#include "support/Fakes.h"
#include "support/ProgramFolder.h"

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

// A connection of its own, as a tool beside the program would open one.
class RawDb
{
public:
    RawDb(const std::string& path, int cacheSize)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        exec("PRAGMA cache_size=" + std::to_string(cacheSize));
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql)
    {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Steps the query to its end; with readColumns every column of every row is taken as text.
    int step(const std::string& sql, bool readColumns)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        int rows = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; readColumns && i < sqlite3_column_count(stmt); ++i) {
                sqlite3_column_text(stmt, i);
                bytes += std::size_t(sqlite3_column_bytes(stmt, i));
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
        return rows;
    }
    // One transaction of one prepared insert per row; row(i, name, code) gives row i (from 1).
    template <class Row> void insert(int count, Row row)
    {
        exec("BEGIN");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, rawInsert, -1, &stmt, nullptr);
        std::string name, code;
        for (int i = 1; i <= count; ++i) {
            row(i, name, code);
            sqlite3_bind_text(stmt, 1, name.data(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, code.data(), int(code.size()), SQLITE_STATIC);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db_));
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        exec("COMMIT");
    }

private:
    sqlite3* db_ = nullptr;
};

long long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    return 0;
}

// Runs f and gives its seconds and the peak resident memory it added (MB): the kernel's high-water
// mark is reset to the present size first.
template <class F> std::pair<double, double> measure(F f)
{
    const long long before = statusKb("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto start = std::chrono::steady_clock::now();
    f();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, double(statusKb("VmHWM") - before) / 1024.0};
}

// Each iteration runs the raw baseline, then the program's path; reset (untimed) follows each.
template <class Raw, class Path, class Reset>
void compare(benchmark::State& state, double target, Raw raw, Path path, Reset reset)
{
    double rawSeconds = 0, pathSeconds = 0, rawPeak = 0, pathPeak = 0;
    for (auto _ : state) {
        const auto [rs, rp] = measure(raw);
        reset();
        const auto [ps, pp] = measure(path);
        reset();
        rawSeconds += rs;
        pathSeconds += ps;
        rawPeak = std::max(rawPeak, rp);
        pathPeak = std::max(pathPeak, pp);
        state.SetIterationTime(ps);
    }
    const double n = double(state.iterations());
    state.counters["raw_ms"] = rawSeconds / n * 1e3;
    state.counters["ratio"] = pathSeconds / rawSeconds;
    state.counters["target"] = target;
    state.counters["raw_peak_MB"] = rawPeak;
    state.counters["peak_MB"] = pathPeak;
}

// The event: participants with codes C1.., a tenth of them winners of a round, two reserved for level
// 1; five levels; the prizes; results spread over participants, levels and prizes, a tenth redeemed.
struct Event {
    Event()
    {
        folder.execSql(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<" + std::to_string(participants) +
            ") insert into choujiang_lb(名称,兑奖代号,轮数,状态) select '参与者' || i, 'C' || i, "
            "case when i % 10 = 0 then 1 else 0 end, case when i % 97 = 0 then '1' else '0' end from n;"
            "update choujiang_lb set 必中待定=1, 必中轮数=1 where id in (7, 70000);"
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
            "case when i % 10 = 0 then '1' else '0' end from n;");
        program.programFolder = folder.path();
        program.services = fakes.services();
        program.db.Open(program.path("\\data\\cj-vmdate.db"));
        writeSetting(program.programFolder, "kjzdsd", "50");
        writeSetting(program.programFolder, "cjjccw", "1");
        for (int c = 0; c < 4; ++c)
            levels.insertColumn(40, "");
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

    test::ProgramFolder folder{test::ProgramFolder::Data::EmptySchema};
    test::FakeServices fakes;
    Program program;
    SuperlistboxEx levels;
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

void batch(benchmark::State& state)
{
    Event& e = event();
    const int count = int(state.range(0));
    const int width = int(std::to_string(count).size());
    RawDb raw(e.dbPath(), e.programCacheSize());
    compare(
        state, 1.5,
        [&] {
            raw.insert(count, [&](int i, std::string& name, std::string& code) { name = code = padded(i, width); });
        },
        [&] {
            runParticipantBatch(e.program, padded(1, width), std::to_string(count), nullptr);
            if (!lastBoxIs("OK ！"))
                state.SkipWithError("the batch was not stored");
        },
        [&] { e.dropAddedParticipants(); });
}
BENCHMARK(batch)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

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
    RawDb raw(e.dbPath(), e.programCacheSize());
    compare(
        state, 1.5,
        [&] {
            raw.insert(count, [](int i, std::string& name, std::string& code) {
                name = (i % 2 ? "嘉宾" : "Guest ") + std::to_string(i);
                code = importCode(i);
            });
        },
        [&] {
            e.fakes.fileDialog.setNextFileName(path);
            runRosterImport(e.program, "人员增加", nullptr);
            if (!lastBoxIs("OK ！"))
                state.SkipWithError("the roster was not stored");
        },
        [&] { e.dropAddedParticipants(); });
}
BENCHMARK(import)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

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
    RawDb raw(e.dbPath(), e.programCacheSize());
    const std::string query = e.program.participantsPaging.currentQuery;
    compare(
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

// The winners list's first page on the program's connection against the raw count on a connection with
// SQLite's default page cache (the target is to be faster), and with the program's cache.
void winnersList(benchmark::State& state)
{
    Event& e = event();
    const bool defaultCache = state.range(0) == 0;
    WinnersWindow window(e.program, nullptr);
    RawDb raw(e.dbPath(), defaultCache ? -2000 : e.programCacheSize());
    const std::string query = e.program.winnersPaging.currentQuery;
    compare(
        state, defaultCache ? 1.0 : 1.2, [&] { raw.step(query, false); }, [&] { window.loadWinnersList(); }, [] {});
}
BENCHMARK(winnersList)->ArgName("samecache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// A level draw's start against the SQL it runs, each statement stepped once raw.
void levelStart(benchmark::State& state)
{
    Event& e = event();
    const std::string winners = std::to_string(state.range(0));
    e.levels.removeAllRows();
    const int row = e.levels.appendRow();
    for (auto [column, text] : {std::pair{1, "1"}, {2, "一等奖"}, {3, winners.c_str()}, {4, "1000"}})
        e.levels.setCellText(row, column, text);
    e.levels.setSelection(row);
    LevelDrawScreen screen(e.program, e.levels, nullptr);
    auto* startPicture = screen.findChild<PictureEx*>("图片框_开始抽奖");
    RawDb raw(e.dbPath(), e.programCacheSize());
    compare(
        state, 1.2,
        [&] {
            raw.step("select id from choujiang_lb where 奖项='1' and 轮数='1000' ", true);
            const int reserved = raw.step("select id,轮数 from choujiang_lb where 必中待定 in('1','1') and "
                                          "轮数<必中轮数 and 轮数<1000 and  状态='0'",
                                          true);
            raw.step("select id,轮数 from choujiang_lb where 必中待定 in(0,0) and  轮数<1000 and  状态='0' order by "
                     "RANDOM() limit " +
                         std::to_string(state.range(0) - reserved),
                     true);
        },
        [&] {
            screen.toggleLevelDraw();
            if (startPicture->tag() != "2")
                state.SkipWithError("the draw did not start");
        },
        [&] {
            // Back to idle without writing, as a fresh opening would be.
            startPicture->setTag("1");
            screen.findChild<Timer*>("时钟1")->setPeriod(0);
            e.program.records.Close();
        });
}
BENCHMARK(levelStart)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace sortivo

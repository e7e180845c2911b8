// The level draw at event scale. One roll tick at 100,000, 300,000 and 1,000,000 participants, and the ids
// the roll reads when it starts, each beside one raw run of the rolling query on the same database, the ids
// also beside the same ids read raw; the stop of 100 winners beside the same statements and name read done
// raw, each side writing onto the same fresh data.
#include "common/Settings.h"
#include "draw/RollPool.h"
#include "platform/kit/PictureEx.h"
#include "platform/services/ThreadWork.h"
#include "support/BenchProgram.h"
#include "support/RawBaseline.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace sortivo
{
namespace
{

// A program over a roster of the given size, a tenth of them already winners of a round, a few reserved.
struct Event : bench::BenchProgram {
    explicit Event(int participants) : BenchProgram(bench::rosterSql(participants)), participants(participants)
    {
        writeSetting(program.programFolder, "kjzdsd", "50");
        writeSetting(program.programFolder, "cjjccw", "1");
    }
    const int participants;
};

// One event at a time: a roster of a million fills about 60 MB of disk.
Event& event(int participants)
{
    static std::unique_ptr<Event> instance;
    if (!instance || instance->participants != participants) {
        instance.reset();
        instance = std::make_unique<Event>(participants);
    }
    return *instance;
}

std::string joined(const std::string& first, const std::string& separator, const std::string& second)
{
    if (first.empty() || second.empty())
        return first + second;
    return first + separator + second;
}

// The rolling query a tick ran before it read by id: a level of 150 winners shows 143 names.
const std::string rolling =
    "select id,名称,兑奖代号 from choujiang_lb where 轮数<1000 and  状态='0' order by RANDOM() limit 143";

// A tick of a running roll on the program's connection beside one raw run of the rolling query stepped to
// its end (every column read), both caches warm.
void rollTick(benchmark::State& state)
{
    Event& e = event(int(state.range(0)));
    LevelDrawScreen& screen = e.openLevel("150");
    screen.toggleLevelDraw();
    bench::RawDb raw(e.folder.databasePath(), -32768);
    raw.step(rolling, true);
    screen.rollLevelNames();
    bench::compare(
        state, 0.1, [&] { raw.step(rolling, true); }, [&] { screen.rollLevelNames(); }, [] {});
    state.counters["target_ms"] = 10;
    e.abandonDraw();
}
BENCHMARK(rollTick)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

// The roll's ids read raw as the program reads them: a fresh read-only connection used by one thread, the
// same query stepped to its end, each id kept in a vector given room for the span of the table's keys.
void readIdsRaw(const std::string& databasePath, std::vector<std::int64_t>& ids)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + databasePath);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select (select min(id) from choujiang_lb),(select max(id) from choujiang_lb)", -1, &stmt,
                       nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        ids.reserve(std::size_t(sqlite3_column_int64(stmt, 1) - sqlite3_column_int64(stmt, 0) + 1));
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db, "select id from choujiang_lb where 轮数<1000 and  状态='0'", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// What a start adds for the roll: the read of the eligible ids, on a thread and a fresh connection of its
// own. ratio sets it beside one raw run of the rolling query it replaces, ids_ratio beside the same ids read
// raw; each raw side opens a fresh connection too, so no side finds pages that an earlier query left in its
// cache; all read the file through the system's cache. window_ms is what the start's thread spends on the
// read, window_ratio that beside the raw rolling query. The peak memory of the read and the memory the ids
// keep until the stop.
void rollStart(benchmark::State& state)
{
    Event& e = event(int(state.range(0)));
    ThreadWork threads;
    e.program.services.background = &threads;
    RollPool pool;
    std::vector<std::int64_t> rawIds;
    const std::string databasePath = e.folder.databasePath();
    const auto rawRoll = [&] { bench::RawDb(databasePath, -2000).step(rolling, true); };
    const auto rawRead = [&] { readIdsRaw(databasePath, rawIds); };
    const auto reset = [&] {
        pool.release();
        std::vector<std::int64_t>().swap(rawIds);
    };
    rawRoll();
    rawRead();
    pool.load(e.program, 1000);
    std::vector<std::int64_t> programIds = pool.sample(pool.size());
    std::sort(programIds.begin(), programIds.end());
    std::sort(rawIds.begin(), rawIds.end());
    if (programIds != rawIds)
        state.SkipWithError("the raw read found other ids than the program's");
    reset();
    const bench::Timings timings = bench::timeSides(
        state, {rawRoll, rawRead},
        [&] {
            if (!pool.load(e.program, 1000))
                state.SkipWithError("the program's read failed");
        },
        reset);
    bench::ratioCounters(state, "", 1.0, timings.path, timings.raw[0]);
    bench::ratioCounters(state, "ids_", 1.0, timings.path, timings.raw[1]);
    state.counters["raw_peak_MB"] = timings.rawPeak[0];
    state.counters["ids_raw_peak_MB"] = timings.rawPeak[1];
    double windowSeconds = 0;
    for (int i = 0; i < 10; ++i) {
        windowSeconds += bench::secondsOf([&] { pool.startRead(e.program, 1000); });
        pool.release();
    }
    state.counters["window_ms"] = windowSeconds / 10 * 1e3;
    state.counters["window_ratio"] = state.counters["window_ms"] / state.counters["raw_ms"];
    pool.load(e.program, 1000);
    state.counters["ids"] = double(pool.size());
    state.counters["kept_MB"] = double(pool.memoryBytes()) / (1 << 20);
    e.program.services.background = nullptr;
}
BENCHMARK(rollStart)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(24);

// Puts the winners of a started draw and the results back as they were before anyone wrote them, through
// a connection of its own: each side of the stop then writes onto the same data, and the write of this
// third connection leaves neither side a warm cache of the other's pages.
class Undo
{
public:
    explicit Undo(const std::string& databasePath) : m_db(databasePath, -2000) {}

    void capture(const std::string& ids)
    {
        m_db.exec("drop table if exists temp.kept; drop table if exists temp.last_result;"
                  "create temp table kept as select id,奖项,轮数 from choujiang_lb where id in(" +
                  ids +
                  ");"
                  "create temp table last_result as select coalesce(max(id),0) as last from lb_zhongjiang");
    }
    void apply()
    {
        m_db.exec("BEGIN;"
                  "update choujiang_lb set 奖项=(select 奖项 from temp.kept b where b.id=choujiang_lb.id),"
                  "轮数=(select 轮数 from temp.kept b where b.id=choujiang_lb.id) "
                  "where id in(select id from temp.kept);"
                  "delete from lb_zhongjiang where id>(select last from temp.last_result);"
                  "update sqlite_sequence set seq=(select last from temp.last_result) where name='lb_zhongjiang';"
                  "COMMIT");
    }

private:
    bench::RawDb m_db;
};

// The stop's write of 100 winners and the read of their names, beside the same statements run raw in one
// transaction and the same read. Before each side the winners are undone, so both write the same values
// onto the same rows; the next draw starts after the program's side.
void stopDraw(benchmark::State& state)
{
    Event& e = event(100000);
    LevelDrawScreen& screen = e.openLevel("100");
    bench::RawDb raw(e.folder.databasePath(), -32768);
    Undo undo(e.folder.databasePath());
    // The next draw's start, made between the sides, reads the roll's ids at once on this thread rather than
    // on one of its own: the read has ended before either side writes, so neither side's time holds a wait
    // for it, and the raw connection, which does not wait for a lock, never meets it.
    e.program.services.background = nullptr;
    const LevelDrawState& draw = e.program.levelDraw;
    const auto winnerIds = [&] { return joined(draw.mustWinIds, ",", draw.randomIds); };
    // An exclusive lock is granted only while no other connection reads the file.
    const auto nothingReads = [&] {
        try {
            raw.exec("BEGIN EXCLUSIVE;COMMIT");
        } catch (const std::runtime_error&) {
            throw std::runtime_error("a read still held the file when a side was to run");
        }
    };
    const auto freshData = [&] {
        undo.apply();
        if (e.startPicture().tag() == "1") {
            screen.toggleLevelDraw();
            undo.capture(winnerIds());
        }
        nothingReads();
    };
    screen.toggleLevelDraw();
    undo.capture(winnerIds());
    nothingReads();
    bench::compare(
        state, 1.5,
        [&] {
            raw.exec("BEGIN TRANSACTION ;" + joined(draw.mustWinSql, ";", draw.randomSql) + ";COMMIT TRANSACTION ");
            if (raw.step("select id,名称,兑奖代号 from choujiang_lb where id in(" + winnerIds() + ")", true) != 100)
                throw std::runtime_error("the raw side read fewer names than winners");
        },
        [&] { screen.toggleLevelDraw(); }, freshData);
    if (!e.fakes.messageBox.shown.empty())
        state.SkipWithError("the program's stop failed");
    e.abandonDraw();
}
BENCHMARK(stopDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
} // namespace sortivo

#pragma once
// The raw-SQLite side of a benchmark: a connection of its own, and the harness that runs the baselines
// beside the program's path in each iteration and prints their ratios.

#include "support/BenchProgram.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <functional>
#include <numeric>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sortivo::bench
{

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
    // One transaction of the prepared insert for all rows, each row's two texts (name, code) bound. The
    // rows are made beforehand: only the database work is timed.
    void insert(const char* insertSql, const std::vector<std::pair<std::string, std::string>>& rows)
    {
        exec("BEGIN");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, insertSql, -1, &stmt, nullptr);
        for (const auto& [name, code] : rows) {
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

inline long long statusKb(const char* field)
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
    const double seconds = secondsOf(f);
    return {seconds, double(statusKb("VmHWM") - before) / 1024.0};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The seconds each side of a comparison took in each iteration, and the peak memory it added (MB).
struct Timings {
    std::vector<double> path;
    std::vector<std::vector<double>> raw; // one series for each baseline, in the order given
    double pathPeak = 0;
    std::vector<double> rawPeak;
};

// Runs the program's path and its raw baselines in each iteration, reset (untimed) after each side. A side
// that runs later meets the caches and the free pages the earlier ones left, so each iteration takes the
// next order of the sides (two sides alternate): over a round of every order, each side runs first, and
// before each other side, as often as the others. The iteration's time is the path's; median_ms and peak_MB
// are its counters.
inline Timings timeSides(benchmark::State& state, const std::vector<std::function<void()>>& raws,
                         const std::function<void()>& path, const std::function<void()>& reset)
{
    Timings timings;
    timings.raw.resize(raws.size());
    timings.rawPeak.assign(raws.size(), 0);
    std::vector<std::size_t> order(raws.size() + 1); // the last side is the path
    std::iota(order.begin(), order.end(), std::size_t(0));
    for (auto _ : state) {
        for (const std::size_t side : order) {
            const bool isPath = side == raws.size();
            const auto [seconds, peak] = measure(std::cref(isPath ? path : raws[side]));
            reset();
            if (isPath) {
                timings.path.push_back(seconds);
                timings.pathPeak = std::max(timings.pathPeak, peak);
                state.SetIterationTime(seconds);
            } else {
                timings.raw[side].push_back(seconds);
                timings.rawPeak[side] = std::max(timings.rawPeak[side], peak);
            }
        }
        std::next_permutation(order.begin(), order.end());
    }
    state.counters["median_ms"] = median(timings.path) * 1e3;
    state.counters["peak_MB"] = timings.pathPeak;
    return timings;
}

// The path beside one baseline, under the names prefix + raw_ms, ratio, ratio_min, ratio_max and target:
// the baseline's median time, the ratio of the two medians, the spread of the iterations' own ratios, and
// the target ratio when above 0.
inline void ratioCounters(benchmark::State& state, const std::string& prefix, double target,
                          const std::vector<double>& path, const std::vector<double>& raw)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(path.size(), raw.size()); ++i)
        ratios.push_back(path[i] / raw[i]);
    if (ratios.empty())
        return;
    state.counters[prefix + "raw_ms"] = median(raw) * 1e3;
    state.counters[prefix + "ratio"] = median(path) / median(raw);
    state.counters[prefix + "ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[prefix + "ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    if (target > 0)
        state.counters[prefix + "target"] = target;
}

// The program's path beside one raw baseline doing the same database work, in the same run: the time is
// the path's, the counters give the baseline's, the ratio of their medians with its spread, the target
// ratio (when above 0) and the peak memory each side added.
inline Timings compare(benchmark::State& state, double target, const std::function<void()>& raw,
                       const std::function<void()>& path, const std::function<void()>& reset)
{
    Timings timings = timeSides(state, {raw}, path, reset);
    ratioCounters(state, "", target, timings.path, timings.raw[0]);
    state.counters["raw_peak_MB"] = timings.rawPeak[0];
    return timings;
}

} // namespace sortivo::bench

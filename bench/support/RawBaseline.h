#pragma once
// The raw-SQLite side of a benchmark: a connection of its own, and the harness that runs the baseline
// beside the program's path in each iteration and prints the ratio of the two.

#include "support/BenchProgram.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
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

// Each iteration runs the raw baseline, then the program's path; reset (untimed) follows each. The time
// is the path's; the counters give the baseline's, their ratio and the target ratio (when above 0).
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
    if (target > 0)
        state.counters["target"] = target;
    state.counters["raw_peak_MB"] = rawPeak;
    state.counters["peak_MB"] = pathPeak;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// As compare, for paths whose runs take seconds, where a few iterations decide and the side that runs
// second meets the cache and the free pages the first left: the order alternates from one iteration to
// the next, the ratio is that of the two medians, and ratio_min and ratio_max give the spread of the
// iterations' own ratios.
template <class Raw, class Path, class Reset>
void compareMedians(benchmark::State& state, double target, Raw raw, Path path, Reset reset)
{
    std::vector<double> rawSeconds, pathSeconds, ratios;
    double rawPeak = 0, pathPeak = 0;
    for (auto _ : state) {
        std::pair<double, double> r, p;
        if (rawSeconds.size() % 2 == 0) {
            r = measure(raw);
            reset();
            p = measure(path);
        } else {
            p = measure(path);
            reset();
            r = measure(raw);
        }
        reset();
        rawSeconds.push_back(r.first);
        pathSeconds.push_back(p.first);
        ratios.push_back(p.first / r.first);
        rawPeak = std::max(rawPeak, r.second);
        pathPeak = std::max(pathPeak, p.second);
        state.SetIterationTime(p.first);
    }
    state.counters["median_ms"] = median(pathSeconds) * 1e3;
    state.counters["raw_ms"] = median(rawSeconds) * 1e3;
    state.counters["ratio"] = median(pathSeconds) / median(rawSeconds);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    if (target > 0)
        state.counters["target"] = target;
    state.counters["raw_peak_MB"] = rawPeak;
    state.counters["peak_MB"] = pathPeak;
}

} // namespace sortivo::bench

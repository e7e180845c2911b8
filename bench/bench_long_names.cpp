// One roll tick of the level draw screen when every name is 255 characters long: the rolling query and the
// fit of the names to the screen, beside one plain measurement of the same text as the baseline.
#include "common/Settings.h"
#include "draw/NamesLabel.h"
#include "support/BenchProgram.h"

#include <QFontMetrics>
#include <benchmark/benchmark.h>

namespace sortivo
{
namespace
{

constexpr int nameLength = 255;
constexpr int winners = 150;

// 150 participants whose names are 255 CJK characters each, all different, and a level of 150 open.
struct Event : bench::BenchProgram {
    Event()
        : BenchProgram("with recursive n(i) as (select 1 union all select i+1 from n where i<" +
                       std::to_string(winners) +
                       ") insert into choujiang_lb(名称,兑奖代号,轮数,状态) select substr(i || "
                       "replace(hex(zeroblob(" +
                       std::to_string(nameLength) + ")), '00', '张伟'), 1, " + std::to_string(nameLength) +
                       "), 'C' || i, 0, '0' from n")
    {
        writeSetting(program.programFolder, "kjxsfs", "名称");
        openLevel(std::to_string(winners));
        names = screen->findChild<NamesLabel*>("标签_中奖列表");
    }

    NamesLabel* names = nullptr;
};

// The tick as the audience sees it: new names from the rolling query, fitted as the paint fits them.
void rollTickOfLongNames(benchmark::State& state)
{
    Event event;
    QFont largest = event.names->font();
    largest.setPixelSize(56);
    const QFontMetrics metrics(largest);
    double tick = 0;
    double baseline = 0;
    for (auto _ : state) {
        const double seconds = bench::secondsOf([&] {
            event.screen->rollLevelNames();
            benchmark::DoNotOptimize(event.names->shownLines());
        });
        const QString text = event.names->text();
        baseline += bench::secondsOf([&] { benchmark::DoNotOptimize(metrics.horizontalAdvance(text)); });
        tick += seconds;
        state.SetIterationTime(seconds);
    }
    if (event.names->text().size() < 143 * nameLength)
        state.SkipWithError("the tick did not show the long names");
    state.counters["measure_ms"] = baseline * 1000 / double(state.iterations());
    state.counters["tick_per_measure"] = tick / baseline;
}
BENCHMARK(rollTickOfLongNames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sortivo

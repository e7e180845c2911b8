// The level draw at event scale: 100,000 participants. One roll tick and the stop, each beside the same
// database work done raw; the start is measured with the other event-scale paths.
#include "common/Settings.h"
#include "platform/kit/PictureEx.h"
#include "support/BenchProgram.h"
#include "support/RawBaseline.h"

#include <benchmark/benchmark.h>

namespace sortivo
{
namespace
{

constexpr int participants = 100000;

// One program over a roster of 100,000, a tenth of them already winners of a round, a few reserved.
struct Event : bench::BenchProgram {
    Event() : BenchProgram(bench::rosterSql(participants))
    {
        writeSetting(program.programFolder, "kjzdsd", "50");
        writeSetting(program.programFolder, "cjjccw", "1");
    }
};

Event& event()
{
    static Event instance;
    return instance;
}

// The rolling query on the program's connection beside the same query stepped raw, then the names fitted.
void rollTick(benchmark::State& state)
{
    Event& e = event();
    LevelDrawScreen& screen = e.openLevel(std::to_string(state.range(0)));
    bench::RawDb raw(e.folder.databasePath(), -32768);
    const std::string rolling = "select id,名称,兑奖代号 from choujiang_lb where 轮数<1000 and  状态='0' order by "
                                "RANDOM() limit " +
                                std::to_string(std::min<long>(state.range(0), 143));
    bench::compare(
        state, 1.5, [&] { raw.step(rolling, true); }, [&] { screen.rollLevelNames(); }, [] {});
    e.abandonDraw();
}
BENCHMARK(rollTick)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond)->UseManualTime();

// The stop's write of 100 winners and the read of their names, beside the same statements run raw in
// one transaction and the same read. The updates set absolute values, so running them twice changes
// nothing but the number of result rows.
void stopDraw(benchmark::State& state)
{
    Event& e = event();
    LevelDrawScreen& screen = e.openLevel("100");
    bench::RawDb raw(e.folder.databasePath(), -32768);
    const LevelDrawState& draw = e.program.levelDraw;
    const auto startNext = [&] {
        if (e.startPicture().tag() == "1")
            screen.toggleLevelDraw();
    };
    startNext();
    bench::compare(
        state, 1.5,
        [&] {
            raw.exec("BEGIN TRANSACTION ;" + draw.mustWinSql + ";" + draw.randomSql + ";COMMIT TRANSACTION ");
            const std::string ids = draw.mustWinIds + "," + draw.randomIds;
            raw.step("select id,名称,兑奖代号 from choujiang_lb where id in(" + ids + ")", true);
        },
        [&] { screen.toggleLevelDraw(); }, startNext);
}
BENCHMARK(stopDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
} // namespace sortivo

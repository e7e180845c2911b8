// The level draw at event scale: 100,000 participants, a level of 100 winners. Starting a draw, one roll
// tick and the stop must stay fluent on the operator's PC.
#include "common/Program.h"
#include "common/Settings.h"
#include "draw/LevelDrawScreen.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"
#include "support/Fakes.h"
#include "support/ProgramFolder.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace sortivo
{
namespace
{

constexpr int participants = 100000;

// One program over a roster of 100,000, a tenth of them already winners of a round, a few reserved.
struct Event {
    Event()
    {
        folder.execSql("with recursive n(i) as (select 1 union all select i+1 from n where i<" +
                       std::to_string(participants) +
                       ") insert into choujiang_lb(名称,兑奖代号,轮数,状态) select '参与者' || i, 'C' || i, "
                       "case when i % 10 = 0 then 1 else 0 end, case when i % 97 = 0 then '1' else '0' end from n;"
                       "update choujiang_lb set 必中待定=1, 必中轮数=1 where id in (7, 70000)");
        program.programFolder = folder.path();
        program.services = fakes.services();
        program.db.Open(program.path("\\data\\cj-vmdate.db"));
        writeSetting(program.programFolder, "kjzdsd", "50");
        writeSetting(program.programFolder, "cjjccw", "1");
        for (int c = 0; c < 4; ++c)
            list.insertColumn(40, "");
    }

    LevelDrawScreen& open(const std::string& winners)
    {
        list.removeAllRows();
        const int row = list.appendRow();
        for (auto [column, text] : {std::pair{1, "1"}, {2, "一等奖"}, {3, winners.c_str()}, {4, "1000"}})
            list.setCellText(row, column, text);
        list.setSelection(row);
        screen = std::make_unique<LevelDrawScreen>(program, list, nullptr);
        return *screen;
    }
    PictureEx& startPicture() { return *screen->findChild<PictureEx*>("图片框_开始抽奖"); }
    // Back to idle without writing, as a fresh opening would be.
    void abandon()
    {
        startPicture().setTag("1");
        screen->findChild<Timer*>("时钟1")->setPeriod(0);
        program.records.Close();
    }

    test::ProgramFolder folder{test::ProgramFolder::Data::EmptySchema};
    test::FakeServices fakes;
    Program program;
    SuperlistboxEx list;
    std::unique_ptr<LevelDrawScreen> screen;
};

Event& event()
{
    static Event instance;
    return instance;
}

void startDraw(benchmark::State& state)
{
    LevelDrawScreen& screen = event().open("100");
    for (auto _ : state) {
        screen.toggleLevelDraw();
        state.PauseTiming();
        if (event().startPicture().tag() != "2")
            state.SkipWithError("the draw did not start");
        event().abandon();
        state.ResumeTiming();
    }
}
BENCHMARK(startDraw)->Unit(benchmark::kMillisecond);

void rollTick(benchmark::State& state)
{
    LevelDrawScreen& screen = event().open(std::to_string(state.range(0)));
    for (auto _ : state)
        screen.rollLevelNames();
    event().abandon();
}
BENCHMARK(rollTick)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void stopDraw(benchmark::State& state)
{
    LevelDrawScreen& screen = event().open("100");
    for (auto _ : state) {
        state.PauseTiming();
        screen.toggleLevelDraw();
        screen.rollLevelNames();
        state.ResumeTiming();
        screen.toggleLevelDraw();
    }
}
BENCHMARK(stopDraw)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace sortivo

#include "support/BenchProgram.h"

#include "platform/kit/PictureEx.h"
#include "platform/kit/Timer.h"

#include <utility>

namespace sortivo::bench
{

BenchProgram::BenchProgram(const std::string& fillSql)
{
    folder.execSql(fillSql);
    program.programFolder = folder.path();
    program.services = fakes.services();
    program.db.Open(program.path("\\data\\cj-vmdate.db"));
    for (int c = 0; c < 4; ++c)
        levels.insertColumn(40, "");
}

LevelDrawScreen& BenchProgram::openLevel(const std::string& winners)
{
    // The old screen goes first, since it was built over the list cleared next.
    screen.reset();
    levels.removeAllRows();
    const int row = levels.appendRow();
    for (auto [column, text] : {std::pair{1, "1"}, {2, "一等奖"}, {3, winners.c_str()}, {4, "1000"}})
        levels.setCellText(row, column, text);
    levels.setSelection(row);
    screen = std::make_unique<LevelDrawScreen>(program, levels, nullptr);
    return *screen;
}

std::string rosterSql(int count)
{
    return "with recursive n(i) as (select 1 union all select i+1 from n where i<" + std::to_string(count) +
           ") insert into choujiang_lb(名称,兑奖代号,轮数,状态) select '参与者' || i, 'C' || i, "
           "case when i % 10 = 0 then 1 else 0 end, case when i % 97 = 0 then '1' else '0' end from n;"
           "update choujiang_lb set 必中待定=1, 必中轮数=1 where id in (7, 70000);";
}

PictureEx& BenchProgram::startPicture() const
{
    return *screen->findChild<PictureEx*>("图片框_开始抽奖");
}

void BenchProgram::abandonDraw()
{
    // Tag "1" is the idle state; the benchmarks take "2" as a started draw.
    startPicture().setTag("1");
    screen->findChild<Timer*>("时钟1")->setPeriod(0);
    program.records.Close();
}

} // namespace sortivo::bench

// One roll tick of the level draw screen when every name is 255 characters long. The tick is an absolute
// figure against the roll's 50 ms period. Its fit of the names stands beside a plain fit of the lines that
// show: the same lines, laid out by Qt's own word wrap in the label's box at each size the search tries.
#include "common/Settings.h"
#include "draw/NamesLabel.h"
#include "platform/kit/PictureEx.h"
#include "support/BenchProgram.h"

#include <QFontMetrics>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace sortivo
{
namespace
{

constexpr int nameLength = 255;
constexpr int winners = 150;
constexpr double periodMs = 50;

// 150 participants whose names are 255 CJK characters each, all different, and a level of 150 rolling.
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
        writeSetting(program.programFolder, "kjzdsd", "50");
        openLevel(std::to_string(winners));
        names = screen->findChild<NamesLabel*>("标签_中奖列表");
        // Ticks come after a start, as the operator sees them.
        screen->toggleLevelDraw();
    }
    ~Event() { abandonDraw(); }

    NamesLabel* names = nullptr;
};

// The largest size from 12 to 56 pixels at which Qt's word wrap of text fits the box, by the same halving
// of the sizes as the label's own search.
int plainFit(const QString& text, QFont font, const QRect& box)
{
    int low = 12;
    int high = 56;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        font.setPixelSize(middle);
        const QRect needed = QFontMetrics(font).boundingRect(box, Qt::TextWordWrap | Qt::AlignCenter, text);
        if (needed.height() <= box.height())
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void rollTickOfLongNames(benchmark::State& state)
{
    Event event;
    if (event.startPicture().tag() != "2")
        state.SkipWithError("the draw did not start");
    double tick = 0;
    double fit = 0;
    double plain = 0;
    for (auto _ : state) {
        // The names label fits lazily, when its lines are asked for: the roll sets the text, the fit follows.
        const double roll = bench::secondsOf([&] { event.screen->rollLevelNames(); });
        const double fitted = bench::secondsOf([&] { benchmark::DoNotOptimize(event.names->shownLines()); });
        QStringList lines;
        for (const QString& line : event.names->shownLines())
            lines.push_back(line);
        const QString shown = lines.join(QStringLiteral("  "));
        plain += bench::secondsOf(
            [&] { benchmark::DoNotOptimize(plainFit(shown, event.names->font(), event.names->contentsRect())); });
        tick += roll + fitted;
        fit += fitted;
        state.SetIterationTime(roll + fitted);
    }
    if (event.names->text().size() < 143 * nameLength)
        state.SkipWithError("the tick did not show the long names");
    const double n = double(state.iterations());
    state.counters["tick_ms"] = tick * 1e3 / n;
    state.counters["tick_per_period"] = tick * 1e3 / n / periodMs;
    state.counters["fit_ms"] = fit * 1e3 / n;
    state.counters["plain_fit_ms"] = plain * 1e3 / n;
    state.counters["fit_per_plain"] = fit / plain;
    state.counters["lines"] = double(event.names->shownLines().size());
    state.counters["pixels"] = event.names->shownPixelSize();
}
BENCHMARK(rollTickOfLongNames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sortivo

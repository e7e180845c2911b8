#pragma once
// What the benchmarks share: a program over a temporary program folder filled by the benchmark's own
// SQL, with recording fakes in place of the platform, and a stand-in for the main window's award-level
// list from which a level draw screen opens; and a stopwatch.

#include "common/Program.h"
#include "draw/LevelDrawScreen.h"
#include "platform/kit/SuperlistboxEx.h"
#include "support/Fakes.h"
#include "support/ProgramFolder.h"

#include <chrono>
#include <memory>
#include <string>

namespace sortivo
{
class PictureEx;
}

namespace sortivo::bench
{

struct BenchProgram {
    // Fills the empty schema with fillSql, then opens the connection as start-up does.
    explicit BenchProgram(const std::string& fillSql);

    // A level draw screen for level 1 "一等奖" of the given winners per draw and a rounds bound of 1000,
    // as a click on the award-level list opens it; it replaces the one opened before.
    LevelDrawScreen& openLevel(const std::string& winners);
    PictureEx& startPicture() const;
    // The open screen's draw back to idle without writing, as a fresh opening would be.
    void abandonDraw();

    test::ProgramFolder folder{test::ProgramFolder::Data::EmptySchema};
    test::FakeServices fakes;
    Program program;
    SuperlistboxEx levels;
    std::unique_ptr<LevelDrawScreen> screen;
};

// SQL of a roster of count participants named 参与者1.. with codes C1..: a tenth of them winners of a
// round already, every 97th disabled, participants 7 and 70000 reserved for level 1.
std::string rosterSql(int count);

template <class Work> double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace sortivo::bench

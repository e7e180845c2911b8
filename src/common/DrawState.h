#pragma once
// What the draw screens keep between openings: one record per kind of draw, living as long as the program.

#include <cstdint>
#include <string>

namespace sortivo
{

struct LevelDrawState {
    std::string levelId;
    std::string levelName;
    std::string winnersPerDraw;
    std::int32_t roundsBound = 0;
    std::string rollLimit;
    std::string displayColumn;
    std::string drawMode;
    std::string drawDate;
    std::string drawTime;
    std::string mustWinSql;
    std::string mustWinIds;
    std::string randomSql;
    std::string randomIds;
};

struct ItemDrawState {
    std::string drawMode;
    std::string displayColumn;
    std::string afterResultText;
    std::string noPrizeText;
    std::string drawDate;
    std::string drawTime;
    std::string pendingSql;
    std::string chosenPrize;
    std::int32_t tickCount = 0;
};

} // namespace sortivo

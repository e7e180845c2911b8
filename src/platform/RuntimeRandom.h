#pragma once
// The runtime's random generator: a 32-bit linear congruential state giving 15-bit outputs.

#include <cstdint>

namespace sortivo
{

class TickCount;

class RuntimeRandom
{
public:
    explicit RuntimeRandom(const TickCount* ticks = nullptr) : ticks_(ticks) {}

    // Seeds from the tick count plus the program-wide counter, then advances the counter.
    void seedRandom();
    void seedRandom(std::int32_t seed);
    // A value in [min, max]: negative bounds count as 0, reversed bounds are swapped.
    int randomNumber(int min, int max);

    void setTickCount(const TickCount* ticks) { ticks_ = ticks; }

private:
    int next15();

    const TickCount* ticks_;
    std::uint32_t state_ = 1;
    std::uint32_t counter_ = 0;
};

} // namespace sortivo

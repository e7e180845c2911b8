#include "platform/RuntimeRandom.h"

#include "platform/services/SystemTickCount.h"

#include <cstdint>
#include <utility>

namespace sortivo
{

void RuntimeRandom::seedRandom()
{
    static const SystemTickCount systemTicks;
    const TickCount& source = ticks_ ? *ticks_ : systemTicks;
    // Two seedings within the same millisecond must still differ, hence the counter that moves on each time.
    const std::uint32_t seed = source.ticks() + counter_;
    state_ = seed;
    counter_ += (seed & 0xFFu) + 100u;
}

void RuntimeRandom::seedRandom(std::int32_t seed)
{
    state_ = static_cast<std::uint32_t>(seed);
}

int RuntimeRandom::randomNumber(int min, int max)
{
    if (min < 0)
        min = 0;
    if (max < 0)
        max = 0;
    if (min > max)
        std::swap(min, max);
    if (min == max)
        return min;
    // max - min + 1 reaches 2^31 for the full range: count in 64 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1u;
    return min + static_cast<int>(static_cast<std::uint64_t>(next15()) % span);
}

int RuntimeRandom::next15()
{
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

} // namespace sortivo

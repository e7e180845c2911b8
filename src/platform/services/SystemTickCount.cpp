#include "platform/services/SystemTickCount.h"

#include <chrono>

namespace sortivo
{

std::uint32_t SystemTickCount::ticks() const
{
    // steady_clock is CLOCK_MONOTONIC here: it counts from boot and never jumps with the wall clock.
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

} // namespace sortivo

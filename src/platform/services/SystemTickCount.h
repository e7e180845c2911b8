#pragma once
// The system's tick count: milliseconds on the monotonic clock, wrapping at 2^32 like the 32-bit counter
// the program was written against.

#include "platform/Services.h"

namespace sortivo
{

class SystemTickCount : public TickCount
{
public:
    std::uint32_t ticks() const override;
};

} // namespace sortivo

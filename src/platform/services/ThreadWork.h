#pragma once
// Background work on a thread of its own for each piece of work.

#include "platform/Services.h"

namespace sortivo
{

class ThreadWork : public BackgroundWork
{
public:
    // std::async's future waits for its thread when the last one goes: no thread outlives its owner.
    std::future<void> start(std::function<void()> work) override
    {
        return std::async(std::launch::async, std::move(work));
    }
};

} // namespace sortivo

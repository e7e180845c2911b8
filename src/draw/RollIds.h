#pragma once
// The read behind the level draw's roll: the ids of every participant a tick may show, on a connection of
// its own, so that it can run on any thread and never touches the program's connection or record set.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sortivo
{

// The ids of the participants with 状态 '0' and 轮数 below roundsBound, reserved or not, in the database at
// databasePath. Nothing when the file cannot be read, when another program's lock is met (the read never
// waits for it), or once cancelled is set, which ends the read within a moment.
std::optional<std::vector<std::int64_t>> readRollIds(const std::string& databasePath, std::int32_t roundsBound,
                                                     const std::atomic<bool>& cancelled);

// Sees every check a read makes of its cancel flag, on the reading thread, just before the check; a read
// takes the one set when it begins. The program sets none: a test counts a read's steps with one, or holds
// a read at a known step.
using RollReadCheck = std::function<void(const std::atomic<bool>& cancelled)>;
void watchRollReadChecks(RollReadCheck check);

} // namespace sortivo

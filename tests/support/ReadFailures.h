#pragma once
// The event database held by another program for longer than the connection waits, and the box that a
// read failing on it shows.

#include "support/Fakes.h"
#include "support/HeldLock.h"
#include "support/ProgramFolder.h"

#include "common/Program.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace sortivo::test
{

// Held far longer than any test runs; the program's connection gives up on it almost at once.
inline std::unique_ptr<HeldLock> holdDatabase(const ProgramFolder& folder, Program& program)
{
    auto held = std::make_unique<HeldLock>(folder.databasePath(), "BEGIN EXCLUSIVE", std::chrono::minutes(10));
    waitOnlyBriefly(program.db.handle());
    return held;
}

// The boxes shown since `before` are exactly one read-failure box over owner, with SQLite's busy code.
inline void expectOneReadFailureBox(const FakeMessageBox& boxes, std::size_t before, const QWidget* owner)
{
    ASSERT_EQ(boxes.shown.size(), before + 1);
    const MessageBoxRequest& box = boxes.shown.back();
    EXPECT_EQ(box.title, "告警 :NO");
    EXPECT_EQ(box.text, "失败： 5");
    EXPECT_EQ(box.captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(box.owner, owner);
}

} // namespace sortivo::test

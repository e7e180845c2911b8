// The runtime random generator: its exact output sequence, the bound rules and the clock seeding.
#include "platform/RuntimeRandom.h"
#include "platform/services/SystemTickCount.h"
#include "support/Fakes.h"

#include <QThread>
#include <algorithm>
#include <chrono>
#include <climits>
#include <gtest/gtest.h>

namespace sortivo
{
namespace
{

// The full 15-bit range returns r itself, so these read the generator's raw outputs.
int raw(RuntimeRandom& random)
{
    return random.randomNumber(0, 32767);
}

TEST(RuntimeRandom, FixedSeedGivesTheKnownSequence)
{
    // state = state * 214013 + 2531011 mod 2^32, r = (state >> 16) & 0x7FFF, worked out by hand.
    struct Case {
        std::int32_t seed;
        int r1, r2, r3;
    };
    const Case cases[] = {
        {1, 41, 18467, 6334},
        {123456, 9977, 22818, 10150},
        {-1, 35, 29739, 3374},      // state 0xFFFFFFFF: the product wraps at once
        {INT_MIN, 38, 7719, 21238}, // state 0x80000000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RuntimeRandom random;
        random.seedRandom(c.seed);
        EXPECT_EQ(raw(random), c.r1);
        EXPECT_EQ(raw(random), c.r2);
        EXPECT_EQ(raw(random), c.r3);
    }
}

TEST(RuntimeRandom, ReseedingRestartsTheSequence)
{
    RuntimeRandom random;
    random.seedRandom(1);
    raw(random);
    raw(random);
    random.seedRandom(1);
    EXPECT_EQ(raw(random), 41);
}

TEST(RuntimeRandom, BoundRules)
{
    // Each case starts from seed 1, whose first output r is 41.
    struct Case {
        int min, max, expected;
    };
    const Case cases[] = {
        {1, 1000, 42},    // 1 + 41 mod 1000
        {1, 10, 2},       // 1 + 41 mod 10
        {10, 1, 2},       // reversed: the same as 1..10
        {-5, 3, 1},       // negative min counts as 0: 41 mod 4
        {5, -3, 5},       // negative max counts as 0, then swapped: 0..5, 41 mod 6
        {-5, -1, 0},      // both count as 0
        {7, 7, 7},        // equal bounds
        {0, INT_MAX, 41}, // max - min + 1 = 2^31 must not overflow
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX - 1, INT_MAX, INT_MAX}, // INT_MAX - 1 + 41 mod 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        RuntimeRandom random;
        random.seedRandom(1);
        EXPECT_EQ(random.randomNumber(c.min, c.max), c.expected);
    }
}

TEST(RuntimeRandom, EqualBoundsLeaveTheSequenceAlone)
{
    RuntimeRandom random;
    random.seedRandom(1);
    EXPECT_EQ(random.randomNumber(3, 3), 3);
    EXPECT_EQ(raw(random), 41);
}

TEST(RuntimeRandom, OneToThousandStaysInRange)
{
    RuntimeRandom random;
    random.seedRandom(20240101);
    int low = INT_MAX, high = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
        const int value = random.randomNumber(1, 1000);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1000);
}

TEST(RuntimeRandom, ClockSeedAddsTheCounterAndAdvancesIt)
{
    test::FakeTickCount ticks;
    ticks.value = 123456;
    RuntimeRandom random(&ticks);

    // First seeding: counter 0, so the seed is the tick count itself.
    random.seedRandom();
    EXPECT_EQ(raw(random), 9977);

    // The counter rose by (123456 AND 0xFF) + 100 = 64 + 100 = 164: the same tick now seeds 123620.
    random.seedRandom();
    EXPECT_EQ(raw(random), 10513);
    EXPECT_EQ(raw(random), 16085);

    // Then by (123620 AND 0xFF) + 100 = 228 + 100 = 328, to 492.
    RuntimeRandom expected;
    expected.seedRandom(123456 + 492);
    random.seedRandom();
    EXPECT_EQ(raw(random), raw(expected));
}

TEST(RuntimeRandom, ClockSeedWrapsAt32Bits)
{
    test::FakeTickCount ticks;
    ticks.value = 0xFFFFFFFFu;
    RuntimeRandom random(&ticks);
    random.seedRandom(); // seed 0xFFFFFFFF; counter becomes 0xFF + 100 = 355
    EXPECT_EQ(raw(random), 35);
    random.seedRandom(); // seed 0xFFFFFFFF + 355 wraps to 354
    RuntimeRandom expected;
    expected.seedRandom(354);
    EXPECT_EQ(raw(random), raw(expected));
}

// Milliseconds: the ticks over a sleep are at least the sleep and at most what the monotonic clock counted
// around the two readings (plus the one that truncation can add), however long the sleep took.
TEST(SystemTickCount, CountsMillisecondsOfTheMonotonicClock)
{
    SystemTickCount ticks;
    const auto around = std::chrono::steady_clock::now();
    const std::uint32_t before = ticks.ticks();
    QThread::msleep(20);
    const std::uint32_t elapsed = ticks.ticks() - before; // unsigned: right across a wrap too
    const auto aroundMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - around).count();
    EXPECT_GE(elapsed, 20u);
    EXPECT_LE(elapsed, std::uint64_t(aroundMs) + 1);
}

} // namespace
} // namespace sortivo

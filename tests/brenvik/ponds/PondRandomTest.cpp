#include "brenvik/ponds/PondRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Brenvik::PondRandom;

// splitmix64's published first outputs from a zero seed: a changed constant or step would give
// every player another pond.
TEST(PondRandom, FollowsSplitmix64) {
    PondRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.Next(), 0x06C45D188009454Full);
}

TEST(PondRandom, BoundedDrawsStayInRangeAndReachEveryValue) {
    PondRandom random(7);
    std::array<int, 6> seen{};
    for (int i = 0; i < 600; ++i) {
        const std::size_t value = random.Below(seen.size());
        ASSERT_LT(value, seen.size());
        ++seen[value];
    }
    for (const int count : seen) {
        EXPECT_GT(count, 50);
    }
    for (int i = 0; i < 200; ++i) {
        const int value = random.Between(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
    }
    EXPECT_EQ(random.Below(0), 0u);
    EXPECT_EQ(random.Between(4, 4), 4);
    EXPECT_EQ(random.Between(9, 3), 9);
}

} // namespace

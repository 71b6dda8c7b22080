/*
 * Checks the engine's static random generator through seeded draws, for integer and for float
 * ranges. All draws advance one shared sequence, so the tests call SetSeed first and their results
 * repeat from run to run.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Engine::Random;

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            // Values from 0 to 999 are exact as floats, so one vector can compare both kinds of
            // draw without loss.
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
        }
        return values;
    };
    Random::SetSeed(1234);
    const std::vector<float> first = draw();
    Random::SetSeed(1234);
    EXPECT_EQ(draw(), first);
    Random::SetSeed(1235);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryOtherValue) {
    Random::SetSeed(7);
    std::set<int> seen;
    // With six possible values, 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST(RandomTest, DegenerateIntegerRangesGiveTheirMinimum) {
    Random::SetSeed(7);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(4, 5), 4);
}

TEST(RandomTest, ExtremeIntegerBoundsDoNotOverflow) {
    Random::SetSeed(3);
    for (int i = 0; i < 100; ++i) {
        // The minimum is written as a subtraction because 2147483648 does not fit an int. The
        // width of this range, 4294967295, does not fit one either.
        const int value = Random::Range(-2147483647 - 1, 2147483647);
        EXPECT_LT(value, 2147483647);
    }
}

TEST(RandomTest, FloatRangeStaysInsideItsClosedBoundsInEitherOrder) {
    Random::SetSeed(11);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(0.25f, 0.75f);
        ASSERT_GE(value, 0.25f);
        ASSERT_LE(value, 0.75f);
        const float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

} // namespace

/*
 * Checks how star time limits grow from level, difficulty and base, and how a time in seconds
 * becomes one to three stars. The scoring test uses fixed limits, so it does not depend on the
 * calculation.
 */
#include "vellmar/state/StarRule.h"

#include <gtest/gtest.h>

namespace {

using Vellmar::StarRule;

TEST(StarRule, LimitsGrowWithLevelAndDifficulty) {
    struct Case {
        int level;
        int difficulty;
        int base;
        int three;  // 0: no limits
        int two;
    };
    // For level 13, difficulty 1 and base 45 the step is 2, so three = 45 + 13 * 2 + 1 * 45 = 116,
    // and two is one base more, 161.
    const Case cases[] = {
        {0, 0, 45, 0, 0},      // the game's first level has none
        {0, 1, 45, 90, 135},   // a later difficulty's first level has
        {1, 0, 45, 47, 92},
        {13, 1, 45, 116, 161},
        {59, 4, 45, 343, 388},
        // The step per level is base / 22.5 rounded to the nearest: 33 gives 1, 34 gives 2.
        {2, 0, 33, 35, 68},
        {2, 0, 34, 38, 72},
        {2, 0, 56, 60, 116},
        {2, 0, 57, 63, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", difficulty " << c.difficulty << ", base " << c.base);
        const auto limits = StarRule::LimitsFor(c.level, c.difficulty, c.base);
        if (c.three == 0) {
            EXPECT_FALSE(limits.has_value());
            continue;
        }
        // An empty optional must end the test here, because the next lines dereference it.
        ASSERT_TRUE(limits.has_value());
        EXPECT_EQ(limits->three, c.three);
        EXPECT_EQ(limits->two, c.two);
    }
}

TEST(StarRule, StarsDropAfterEachLimit) {
    const StarRule::Limits limits{47, 92};
    // A limit is inclusive: 47 s still earns three stars, 48 s two.
    const struct {
        int seconds;
        int stars;
    } cases[] = {{0, 3}, {47, 3}, {48, 2}, {92, 2}, {93, 1}, {5000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(StarRule::Stars(c.seconds, limits), c.stars) << c.seconds << " s";
    }
    EXPECT_EQ(StarRule::Stars(5000, std::nullopt), 3) << "without limits every win earns three";
}

} // namespace

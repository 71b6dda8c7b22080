/*
 * Checks the star meter at both edges of each time span, through the static level and difficulty,
 * which the test sets before reading and resets afterwards.
 */
#include "content/flow/StarClock.h"

#include "vellmar/state/GameManager.h"

#include <gtest/gtest.h>

namespace {

using Content::StarClock;
using Vellmar::GameManager;

// Level 2 (index 1) holds three stars to 47 s and two to 92 s: the meter drains over each span.
TEST(StarClock, ShowsTheStarsAWinEarnsNowAndHowLongTheyHold) {
    GameManager::level = 1;
    GameManager::difficulty = 0;
    // The two-star span runs 45 s, from 47 to 92, so at 48 s one second is gone and 44/45 is left.
    const struct {
        int seconds;
        int stars;
        float left;
    } cases[] = {{0, 3, 1.0f}, {47, 3, 0.0f}, {48, 2, 44.0f / 45.0f}, {92, 2, 0.0f}, {93, 1, 0.0f}, {5000, 1, 0.0f}};
    for (const auto& c : cases) {
        const StarClock::Reading reading = StarClock::Read(c.seconds);
        EXPECT_EQ(reading.stars, c.stars) << c.seconds;
        EXPECT_NEAR(reading.left, c.left, 1e-4f) << c.seconds;
    }
    GameManager::level = 0;
    EXPECT_EQ(StarClock::Read(5000).stars, 3) << "the first level always gives three";
    EXPECT_EQ(StarClock::Read(5000).left, 1.0f);
    GameManager::Reset();
}

} // namespace

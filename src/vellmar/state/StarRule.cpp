/*
 * Turns a level, a difficulty and a base time into two limits in seconds, then grades a win
 * against them.
 */
#include "vellmar/state/StarRule.h"

#include <cmath>

namespace Vellmar {

std::optional<StarRule::Limits> StarRule::LimitsFor(int level, int difficulty, int baseGoalTime) {
    if (difficulty == 0 && level == 0) {
        return std::nullopt;
    }
    // The default rounding mode rounds halves to even.
    const int step = static_cast<int>(std::nearbyint(static_cast<float>(baseGoalTime) / 22.5f));
    // With base 90, level 2 and difficulty 1, step is 4, three is 90 + 8 + 90 = 188 and two is
    // 278.
    const int limit = baseGoalTime + level * step + baseGoalTime * difficulty;
    return Limits{limit, limit + baseGoalTime};
}

int StarRule::Stars(int seconds, const std::optional<Limits>& limits) {
    if (!limits || seconds <= limits->three) {
        return 3;
    }
    return seconds <= limits->two ? 2 : 1;
}

} // namespace Vellmar

#pragma once

#include <optional>

namespace Vellmar {

// How many stars a win earns: three up to a level's first limit in seconds, two up to its
// second, one after. The limits grow with the level and the difficulty; the first level of the
// game has none and always gives three.
class StarRule {
public:
    struct Limits {
        int three = 0;
        int two = 0;
    };

    static std::optional<Limits> LimitsFor(int level, int difficulty, int baseGoalTime);
    static int Stars(int seconds, const std::optional<Limits>& limits);
};

} // namespace Vellmar

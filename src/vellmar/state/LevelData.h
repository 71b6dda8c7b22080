#pragma once

#include <cstdint>
#include <vector>

namespace Vellmar {

// One save slot's progress. Each list holds one entry per global level index.
struct LevelData {
    bool isEmpty = true;           // until the slot is first chosen
    std::int32_t lastLevelPlayed = 0;
    std::int32_t levelsPlayed = 0; // every win counts, repeats included
    std::vector<std::int32_t> starsCollected;  // -1 locked, 0 open, 1 to 3 best stars
    std::vector<std::int32_t> timePlayed;      // best whole seconds, 0 never won
    std::vector<std::int32_t> movesMade;       // fewest moves, 0 never won

    bool operator==(const LevelData&) const = default;
};

} // namespace Vellmar

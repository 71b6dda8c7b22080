#pragma once

#include "brenvik/rules/LevelData.h"

#include <optional>
#include <string>

namespace Brenvik {

// Why a level that makes a board still cannot be played: a shape the rules refuse to settle
// (LevelShapes), or a start where the game is over before the first move. The game refuses
// such a level and brenvik-levels check fails it, with the same reason.
class LevelRefusal {
public:
    static constexpr const char* startsLost = "the dragonfly starts next to an enemy";
    static constexpr const char* startsWon = "the dragonfly starts on the finish";

    // `level` must pass BoardRules::Validate and the level reader's range checks.
    static std::optional<std::string> Find(const LevelData& level);
};

} // namespace Brenvik

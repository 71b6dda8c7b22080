#include "brenvik/rules/LevelRefusal.h"

#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/LevelShapes.h"

namespace Brenvik {

std::optional<std::string> LevelRefusal::Find(const LevelData& level) {
    if (auto shape = LevelShapes::FindUnsettledShape(level)) {
        return shape;
    }
    const BoardState start = BoardState::FromLevel(level);
    // Defeat first, as after a move: a dragonfly on the finish beside an enemy has lost.
    if (BoardRules::CheckForDefeat(start)) {
        return std::string(startsLost);
    }
    if (BoardRules::CheckForVictory(start, level.Finish)) {
        return std::string(startsWon);
    }
    return std::nullopt;
}

} // namespace Brenvik

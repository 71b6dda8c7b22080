#pragma once

#include "brenvik/rules/LevelData.h"

namespace Brenvik {

// The numbered generated ponds after a difficulty's twelve levels: pond `number` (from 1) of
// `difficulty` (0 to 4) is the same for every player, proven by the solver, MaxMoves holding its
// fewest moves within the difficulty's band.
class EndlessPond {
public:
    static LevelData For(int difficulty, int number);
};

} // namespace Brenvik

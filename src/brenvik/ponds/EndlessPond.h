#pragma once

#include "brenvik/ponds/PondGenerator.h"
#include "brenvik/rules/LevelData.h"

#include <cstdint>

namespace Brenvik {

// The numbered generated ponds after a difficulty's twelve levels: pond `number` (from 1) of
// `difficulty` (0 to 4) is the same for every player, proven by the solver, MaxMoves holding its
// fewest moves within the difficulty's band.
class EndlessPond {
public:
    static LevelData For(int difficulty, int number);
    // The level with its proof (the solver's moves and how far it searched).
    static PondMade Make(int difficulty, int number);
    static std::uint64_t Seed(int difficulty, int number);
};

} // namespace Brenvik

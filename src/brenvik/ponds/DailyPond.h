#pragma once

#include "brenvik/ponds/PondDate.h"
#include "brenvik/ponds/PondGenerator.h"
#include "brenvik/rules/LevelData.h"

#include <cstdint>

namespace Brenvik {

// One generated level a day, the same for every player: made from the date alone and proven
// by the solver, MaxMoves holding its fewest moves.
class DailyPond {
public:
    static LevelData For(PondDate date);
    // The level with its proof (the solver's moves and how far it searched).
    static PondMade Make(PondDate date);
    // Whose pieces the day's pond uses (0 to 4): Monday to Friday the five difficulties in
    // turn, the weekend the two richest again (chains on Saturday, nests on Sunday).
    static int Difficulty(PondDate date);
    static std::uint64_t Seed(PondDate date);
};

} // namespace Brenvik

#pragma once

#include "brenvik/ponds/PondDate.h"
#include "brenvik/rules/LevelData.h"

namespace Brenvik {

// One generated level a day, the same for every player: made from the date alone and proven
// by the solver, MaxMoves holding its fewest moves.
class DailyPond {
public:
    static LevelData For(PondDate date);
    // Whose pieces the day's pond uses (0 to 4): the week cycles the difficulties.
    static int Difficulty(PondDate date);
};

} // namespace Brenvik

#pragma once

#include "brenvik/rules/PawnType.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Brenvik {

// An inclusive range of counts, drawn from per board.
struct PondCount {
    int low = 0;
    int high = 0;
};

// How the ponds of one difficulty are made: its board shapes, its pieces and the band of fewest
// moves a pond must fall in. Taken from the difficulty's twelve levels (docs/levels.md has the
// measures), so a pond plays like the later ones among them.
struct PondRecipe {
    static constexpr int difficulties = 5;

    int difficulty = 0;
    int fewestLow = 1;
    int fewestHigh = 1;
    std::vector<std::string> shapes; // PondShapes names
    PondCount enemies;
    PondCount locks;
    PondCount links;
    PondCount chainGroups;
    PondCount chainSize{2, 2};
    PondCount nests;
    // The difficulty's own piece: without it the pond's fewest must differ, so the piece matters.
    PawnType feature = PawnType::Enemy;
    // The most states a proof may explore, which keeps a pond quick to make on a phone. A board
    // whose proof needs more is left for another.
    std::size_t proofStates = 3000;

    // A difficulty outside 0 to 4 takes the nearest one.
    static PondRecipe For(int difficulty);
};

} // namespace Brenvik

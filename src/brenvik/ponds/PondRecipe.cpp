#include "brenvik/ponds/PondRecipe.h"

#include <algorithm>

namespace Brenvik {

// The bands run from the median fewest of the difficulty's twelve levels (the lower of the two
// middle ones) to its greatest, the greatest held at 9 so a proof stays within a bounded search.
PondRecipe PondRecipe::For(int difficulty) {
    PondRecipe recipe;
    recipe.difficulty = std::clamp(difficulty, 0, difficulties - 1);
    switch (recipe.difficulty) {
    case 0:
        recipe.fewestLow = 3;
        recipe.fewestHigh = 6;
        recipe.shapes = {"hex:2", "rect:5:4", "rect:6:4"};
        recipe.enemies = {2, 4};
        recipe.feature = PawnType::Enemy;
        break;
    case 1:
        recipe.fewestLow = 5;
        recipe.fewestHigh = 7;
        recipe.shapes = {"hex:2", "rect:5:4", "rect:6:4", "para:6:5", "hex:3"};
        recipe.enemies = {1, 3};
        recipe.locks = {1, 3};
        recipe.feature = PawnType::Lock;
        break;
    case 2:
        recipe.fewestLow = 6;
        recipe.fewestHigh = 9;
        recipe.shapes = {"hex:3", "rect:7:5", "para:6:5"};
        recipe.enemies = {1, 3};
        recipe.links = {2, 3};
        recipe.locks = {0, 1};
        recipe.feature = PawnType::Link;
        break;
    case 3:
        recipe.fewestLow = 6;
        recipe.fewestHigh = 9;
        recipe.shapes = {"hex:3", "rect:7:5", "para:6:6"};
        recipe.enemies = {2, 3};
        recipe.chainGroups = {1, 2};
        recipe.chainSize = {2, 2};
        recipe.locks = {0, 1};
        recipe.feature = PawnType::Chain;
        // Chain groups often leave a board the rules refuse or the chains idle, so these ponds
        // lay the most boards; a tighter bound keeps that quick.
        recipe.proofStates = 1500;
        break;
    default:
        recipe.fewestLow = 7;
        recipe.fewestHigh = 9;
        recipe.shapes = {"rect:6:4", "hex:3", "rect:7:5", "para:6:5"};
        recipe.enemies = {0, 2};
        recipe.nests = {1, 2};
        recipe.locks = {0, 1};
        recipe.feature = PawnType::Nest;
        break;
    }
    return recipe;
}

} // namespace Brenvik

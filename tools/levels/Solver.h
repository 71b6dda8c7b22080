#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/PlayerMove.h"
#include "brenvik/rules/PuzzleSolver.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brenvik::Levels {

using SolutionMove = PlayerMove;

struct SolveResult {
    enum class Outcome { Solved, StartsWon, StartsLost, Unsolvable, TooLarge, LimitReached };

    Outcome outcome = Outcome::Unsolvable;
    std::vector<SolutionMove> moves; // an optimal solution when solved
    std::size_t statesSearched = 0;

    std::string Describe() const;
};

struct SolveLimits {
    int maxDepth = 64;
    std::size_t maxStates = 20'000'000;
};

// Where the dragonfly can first stand, and after how many moves; a level whose finish is one
// of these tiles has that many moves as its optimum (if within completeDepth).
struct DepthSurvey {
    std::unordered_map<GridCoord, int> firstReached;
    int completeDepth = 0;
    std::size_t statesSearched = 0;
    bool usable = false; // false when the start is already lost or won
};

// Searches over board states on the game's own rules: the fewest moves through the game's
// PuzzleSolver, the reachable space breadth-first. A state is the kind on every tile; plain pads (and enemies) are alike, so boards
// that differ only in which pad went where are one state.
class Solver {
public:
    static constexpr std::size_t maxTiles = PuzzleSolver::maxTiles;

    // `level` must pass BoardRules::Validate.
    static SolveResult Solve(const LevelData& level, const SolveLimits& limits = {});
    // The whole reachable space up to the limits, ignoring the finish.
    static DepthSurvey SurveyDragonfly(const LevelData& level, const SolveLimits& limits);
};

} // namespace Brenvik::Levels

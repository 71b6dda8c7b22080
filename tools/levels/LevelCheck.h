#pragma once

#include "Solver.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brenvik::Levels {

struct LevelReport {
    bool passed = false;
    std::string line; // one line for the check's output
    std::optional<SolveResult> solution;
};

// Everything a shipped level must satisfy: a sound record, its id matching its place, no defeat
// or victory at the start, no unsettled shapes, solvable, and MaxMoves the optimal count.
class LevelCheck {
public:
    static LevelReport Check(std::string_view text, std::string_view name, std::optional<int> expectedId);
};

} // namespace Brenvik::Levels

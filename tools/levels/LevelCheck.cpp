/*
 * Runs one level's text through a chain of checks and reports the first that fails as a single
 * line. The order matters: the text must parse before its id is compared, and a level the game
 * refuses is never handed to the solver. The solver's answer then has to match the stored MaxMoves
 * exactly.
 */
#include "LevelCheck.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/LevelRefusal.h"

#include <chrono>
#include <cstdio>

namespace Brenvik::Levels {

namespace {

LevelReport Fail(std::string_view name, const std::string& reason) {
    return {false, std::string(name) + ": FAILED: " + reason, std::nullopt};
}

std::string Milliseconds(std::chrono::steady_clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", std::chrono::duration<double, std::milli>(d).count());
    return text;
}

} // namespace

LevelReport LevelCheck::Check(std::string_view text, std::string_view name, std::optional<int> expectedId) {
    const auto read = LevelJson::Read(text, name);
    if (!read.level) {
        // The reader's message already begins with the name and two separator characters; they are
        // cut here because Fail puts the name in front again. A message shorter than that prefix
        // would make substr throw.
        return Fail(name, read.error.substr(name.size() + 2));
    }
    const LevelData& level = *read.level;
    if (expectedId && level.LevelId != *expectedId) {
        return Fail(name, "LevelId is " + std::to_string(level.LevelId) + " but the file holds level " + std::to_string(*expectedId));
    }
    // What the game refuses to play, in the game's words.
    if (const auto refused = LevelRefusal::Find(level)) {
        return Fail(name, *refused);
    }
    const auto started = std::chrono::steady_clock::now();
    const SolveResult solved = Solver::Solve(level);
    const std::string timing = Milliseconds(std::chrono::steady_clock::now() - started);
    const std::string searched = std::to_string(solved.statesSearched) + " states";
    if (solved.outcome != SolveResult::Outcome::Solved) {
        return Fail(name, solved.Describe() + " (" + searched + ", " + timing + ")");
    }
    const auto optimal = static_cast<int>(solved.moves.size());
    if (level.MaxMoves != optimal) {
        return Fail(name, "MaxMoves is " + std::to_string(level.MaxMoves) + " but the optimum is " + std::to_string(optimal));
    }
    // Only a passing report carries the solution; the failing ones leave it empty.
    return {true, std::string(name) + ": ok, " + std::to_string(optimal) + " moves, " + searched + ", " + timing, solved};
}

} // namespace Brenvik::Levels

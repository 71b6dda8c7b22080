#pragma once

#include "brenvik/ponds/PondRandom.h"
#include "brenvik/ponds/PondRecipe.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/PlayerMove.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Brenvik {

// A generated level with its proof.
struct PondMade {
    LevelData level; // MaxMoves holds the fewest moves
    std::vector<PlayerMove> solution;
    std::size_t statesSearched = 0; // by the proof of the fewest
    int attempts = 0;               // boards laid until this one
};

// The fewest moves of a level by the puzzle's own solver, within a depth and a state budget.
struct PondProof {
    enum class Result { Solved, Beyond, Unknown };

    Result result = Result::Unknown; // Beyond: no solution within the depth, searched in full
    std::vector<PlayerMove> solution;
    std::size_t statesSearched = 0;

    static PondProof Of(const LevelData& level, int maxDepth, std::size_t maxStates);
};

// Makes a level from a recipe and a seed: random boards until one is sound, has a finish whose
// fewest moves lie in the band, and needs the recipe's own piece (without it the fewest
// differs). The same recipe and seed give the same level everywhere.
class PondGenerator {
public:
    // Bounds on the boards tried from one seed (past them the next seed, a fixed step from this
    // one, is taken, so a level always comes) and on the finishes tried on one board.
    static constexpr int attemptsPerSeed = 400;
    static constexpr int finishesPerBoard = 3;

    static PondMade Make(const PondRecipe& recipe, std::uint64_t seed);

    // One board from `random`, proven, or none.
    static std::optional<PondMade> Attempt(const PondRecipe& recipe, PondRandom& random);
    // Whether removing every pawn of `kind` changes the fewest of `level` (whose fewest is
    // `fewest`), within `maxStates`; unknown counts as no.
    static bool Needs(const LevelData& level, PawnType kind, int fewest, std::size_t maxStates);
};

} // namespace Brenvik

/*
 * Turns a recipe and a seed into a level whose fewest moves have been proven. Make calls Attempt
 * until a board succeeds; Attempt draws the pieces, has PondBuilder lay them, screens the board
 * with Sound, then tries a few finishes, each solved by PondProof::Of and checked by Needs. One
 * PondRandom is shared by these steps within a round, so the order and number of draws decide the
 * level: adding, dropping or moving a draw changes what a seed gives.
 */
#include "brenvik/ponds/PondGenerator.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/ponds/PondBuilder.h"
#include "brenvik/ponds/PondShapes.h"
#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/LevelRefusal.h"
#include "brenvik/rules/PuzzleSolver.h"

#include <algorithm>

namespace Brenvik {

namespace {

int Draw(PondRandom& random, PondCount count) { return random.Between(count.low, count.high); }

// A range with equal ends, such as a chainSize of 2 to 2, takes nothing from the generator, so
// widening one shifts the draws after it.
PondPieces DrawPieces(const PondRecipe& recipe, PondRandom& random) {
    PondPieces pieces;
    pieces.enemies = Draw(random, recipe.enemies);
    pieces.locks = Draw(random, recipe.locks);
    pieces.links = Draw(random, recipe.links);
    pieces.chainGroups = Draw(random, recipe.chainGroups);
    pieces.chainSize = Draw(random, recipe.chainSize);
    pieces.nests = Draw(random, recipe.nests);
    return pieces;
}

// Pads the dragonfly may be asked to reach: it moves at most one tile a move, so a finish
// further than the band's top cannot be in it, and one nearer than a move short of its bottom
// seldom is.
std::vector<GridCoord> FinishChoices(const LevelData& level, GridCoord dragonfly, const PondRecipe& recipe) {
    // A band of 6 to 9 allows finishes 5 to 9 tiles away; the floor of 2 only acts for bands
    // starting below 3.
    const int nearest = std::max(2, recipe.fewestLow - 1);
    std::vector<GridCoord> choices;
    for (const PawnData& p : level.Pawns) {
        const int distance = PondShapes::HexDistance(p.GridPosition, dragonfly);
        if (p.Type == PawnType::Normal && distance >= nearest && distance <= recipe.fewestHigh) {
            choices.push_back(p.GridPosition);
        }
    }
    return choices;
}

bool Sound(const LevelData& level) {
    return !LevelJson::RefuseSpread(level.Pawns) && !BoardRules::Validate(level) && !LevelRefusal::Find(level);
}

} // namespace

PondProof PondProof::Of(const LevelData& level, int maxDepth, std::size_t maxStates) {
    PondProof proof;
    PuzzleSolver solver(BoardState::FromLevel(level), level.Finish, {maxDepth, maxStates});
    const PuzzleSolver::Status status = solver.Run();
    proof.statesSearched = solver.StatesSearched();
    // LimitReached covers both limits, and the count tells them apart: below maxStates the depth
    // ended the search, otherwise the budget did and the result stays Unknown.
    if (status == PuzzleSolver::Status::Solved) {
        proof.result = Result::Solved;
        proof.solution = solver.Solution();
    } else if (status == PuzzleSolver::Status::Unsolvable ||
               (status == PuzzleSolver::Status::LimitReached && proof.statesSearched < maxStates)) {
        // Either way every state within the depth was searched.
        proof.result = Result::Beyond;
    }
    return proof;
}

bool PondGenerator::Needs(const LevelData& level, PawnType kind, int fewest, std::size_t maxStates) {
    LevelData without = level;
    for (PawnData& p : without.Pawns) {
        // The piece becomes a normal pawn instead of vanishing, so the board keeps its tiles.
        p.Type = p.Type == kind ? PawnType::Normal : p.Type;
    }
    if (without == level || !Sound(without)) {
        return false;
    }
    // Searching to `fewest` is deep enough: for a fewest of 7, a solution of 5 or none within 7
    // both show a difference, while 7 again shows none.
    const PondProof proof = PondProof::Of(without, fewest, maxStates);
    return proof.result == PondProof::Result::Beyond ||
           (proof.result == PondProof::Result::Solved && static_cast<int>(proof.solution.size()) != fewest);
}

std::optional<PondMade> PondGenerator::Attempt(const PondRecipe& recipe, PondRandom& random) {
    if (recipe.shapes.empty()) {
        return std::nullopt;
    }
    const auto shape = PondShapes::Shape(recipe.shapes[random.Below(recipe.shapes.size())]);
    PondBuilder builder(shape, DrawPieces(recipe, random), [&random](std::size_t n) { return random.Below(n); });
    auto level = builder.Build();
    if (!level || !Sound(*level)) {
        return std::nullopt;
    }
    // Of the finishes tried, the deepest in the band makes the pond, as the fewest would
    // otherwise lean to the band's bottom.
    std::optional<PondMade> best;
    auto choices = FinishChoices(*level, builder.Dragonfly(), recipe);
    for (int tried = 0; tried < finishesPerBoard && !choices.empty(); ++tried) {
        const std::size_t at = random.Below(choices.size());
        level->Finish = choices[at];
        // Erasing keeps the remaining choices in order, which decides the finish a later draw
        // picks.
        choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(at));
        const PondProof proof = PondProof::Of(*level, recipe.fewestHigh, recipe.proofStates);
        if (proof.result == PondProof::Result::Unknown) {
            break; // a board whose proofs run long is left for a quicker one
        }
        const auto fewest = static_cast<int>(proof.solution.size());
        if (proof.result != PondProof::Result::Solved || fewest < recipe.fewestLow) {
            continue;
        }
        // A tie keeps the earlier finish and is tested first, as it spares the second search in
        // Needs. With a best of 7, another 7 is passed over, while an 8 must still prove its
        // feature matters.
        if ((best && fewest <= best->level.MaxMoves) || !Needs(*level, recipe.feature, fewest, recipe.proofStates)) {
            continue;
        }
        level->MaxMoves = fewest;
        best = PondMade{*level, proof.solution, proof.statesSearched, 0};
    }
    return best;
}

PondMade PondGenerator::Make(const PondRecipe& recipe, std::uint64_t seed) {
    int attempts = 0;
    // Success is the only way out, so the recipe must be one that some board can meet. The count
    // runs on across rounds: the third board of the second round reports 403.
    for (std::uint64_t round = 0;; ++round) {
        PondRandom random(PondRandom::Mix(seed + round * 0x9E3779B97F4A7C15ull));
        for (int i = 0; i < attemptsPerSeed; ++i) {
            ++attempts;
            if (auto made = Attempt(recipe, random)) {
                made->attempts = attempts;
                return *made;
            }
        }
    }
}

} // namespace Brenvik

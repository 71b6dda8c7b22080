/*
 * Makes random boards and keeps those whose shortest solution has a wanted length. Each attempt
 * builds a board, drops it if the rule checks refuse it, then solves it once for each tile that
 * could be the finish and keeps the deepest answer. With requireEffect it solves again on
 * simplified copies, to drop boards whose special kinds or enemies change nothing. One random
 * generator, seeded once, feeds the attempts in turn, so each board depends on the draws before
 * it.
 */
#include "Generator.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/ponds/PondBuilder.h"
#include "brenvik/ponds/PondShapes.h"
#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/LevelShapes.h"

#include <random>

namespace Brenvik::Levels {

namespace {

bool IsMechanic(PawnType t) { return t != PawnType::Normal && t != PawnType::Enemy && t != PawnType::Dragonfly; }

// Gives -1 for every outcome but Solved, so a start already won, a dead end and an exhausted limit
// all look the same to Generate.
int Optimum(const LevelData& level, int maxDepth, std::size_t* states, std::size_t maxStates = 1'000'000) {
    SolveLimits limits;
    limits.maxDepth = maxDepth;
    limits.maxStates = maxStates;
    const SolveResult r = Solver::Solve(level, limits);
    if (states != nullptr) {
        *states = r.statesSearched;
    }
    return r.outcome == SolveResult::Outcome::Solved ? static_cast<int>(r.moves.size()) : -1;
}

} // namespace

int Generator::HexDistance(GridCoord a, GridCoord b) { return PondShapes::HexDistance(a, b); }

std::vector<GridCoord> Generator::Shape(const std::string& name) { return PondShapes::Shape(name); }

std::vector<Candidate> Generator::Generate(const GeneratorOptions& options, const std::function<void(const Candidate&)>& found) {
    std::vector<Candidate> candidates;
    std::mt19937 random(options.seed);
    for (int attempt = 0; attempt < options.tries && static_cast<int>(candidates.size()) < options.count; ++attempt) {
        // The tool's candidates have always come from the Mersenne Twister through <random>; the
        // game's ponds draw from PondRandom instead, the same on every standard library.
        PondBuilder builder(options.shape, options.pieces,
                            [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); });
        auto level = builder.Build();
        if (!level || LevelJson::RefuseSpread(level->Pawns) || BoardRules::Validate(*level) ||
            LevelShapes::FindUnsettledShape(*level)) {
            continue;
        }
        // Every finish is tried; the deepest optimum in range makes the level. A* with the
        // distance bound settles each in a few thousand states.
        int optimum = -1;
        std::size_t states = 0;
        GridCoord best;
        for (const PawnData& p : level->Pawns) {
            const bool standable = p.Type == PawnType::Normal || p.Type == PawnType::Lock;
            if (!standable || HexDistance(p.GridPosition, builder.Dragonfly()) < options.minDistance) {
                continue;
            }
            level->Finish = p.GridPosition;
            std::size_t searched = 0;
            const int found = Optimum(*level, options.maxMoves, &searched, options.maxStates);
            // The strict comparison keeps the first of equally deep finishes. With a range of 3 to
            // 6 and results 4, 2, 5, 5, the third tile wins; an unsolved -1 falls below the range.
            if (found >= options.minMoves && found <= options.maxMoves && found > optimum) {
                optimum = found;
                states = searched;
                best = p.GridPosition;
            }
        }
        if (optimum < 0) {
            continue;
        }
        // The loop leaves Finish on the last tile it tried, so the chosen one must be put back
        // before the level is copied or solved again.
        level->Finish = best;
        if (options.requireEffect) {
            LevelData plain = *level;
            bool hasMechanic = false;
            for (PawnData& p : plain.Pawns) {
                hasMechanic = hasMechanic || IsMechanic(p.Type);
                p.Type = IsMechanic(p.Type) ? PawnType::Normal : p.Type;
            }
            // With an optimum of 4, a plain copy that also takes 4 drops the board; one that takes
            // 3, or gives -1, keeps it.
            if (hasMechanic && Optimum(plain, options.maxMoves + 2, nullptr) == optimum) {
                continue;
            }
            LevelData free = *level;
            bool hasEnemy = false;
            for (PawnData& p : free.Pawns) {
                hasEnemy = hasEnemy || p.Type == PawnType::Enemy;
                p.Type = p.Type == PawnType::Enemy ? PawnType::Normal : p.Type;
            }
            // Enemies are tested this way only on boards without a mechanic.
            if (hasEnemy && !hasMechanic && Optimum(free, options.maxMoves + 2, nullptr) == optimum) {
                continue;
            }
        }
        level->MaxMoves = optimum;
        candidates.push_back({*level, states});
        if (found) {
            found(candidates.back());
        }
    }
    return candidates;
}

} // namespace Brenvik::Levels

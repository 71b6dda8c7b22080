/*
 * Finds the fewest moves that solve a level, and surveys which tiles the dragonfly can reach and
 * how soon. Solve checks the board's size and spread, hands it to PuzzleSolver and translates the
 * status that comes back. SurveyDragonfly uses the breadth-first Search below, which packs each
 * board into a Key, skips boards already in its table and appends new ones to a node list that is
 * both the queue and the record of the search.
 */
#include "Solver.h"

#include "brenvik/rules/BoardLayout.h"
#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/LevelRefusal.h"
#include "brenvik/rules/PuzzleSolver.h"
#include "brenvik/rules/RotationHelper.h"
#include "brenvik/rules/StateView.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace Brenvik::Levels {

namespace {

// A whole board in 128 bits. Two boards are the same state exactly when both words match, given
// the same tile order.
struct Key {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool operator==(const Key&) const = default;
};

// Mixes both words, since boards one move apart may differ in only a few bits of one of them.
struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
        std::uint64_t h = k.low * 0x9E3779B97F4A7C15ull ^ (k.high + 0x632BE59BD9B4E019ull + (k.low << 6) + (k.low >> 2));
        h ^= h >> 31;
        return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
    }
};

using Types = std::array<PawnType, Solver::maxTiles>;

// 21 tiles of three bits in each word.
Key Pack(const Types& types, std::size_t count) {
    Key key;
    for (std::size_t i = 0; i < count; ++i) {
        const auto bits = static_cast<std::uint64_t>(types[i]);
        // Tile 20 takes bits 60 to 62 of the low word, and tile 21 starts again at bit 0 of the
        // high one. Kinds must stay below 8 and tiles within 42, or their bits would run into each
        // other or out of the word.
        if (i < 21) {
            key.low |= bits << (i * 3);
        } else {
            key.high |= bits << ((i - 21) * 3);
        }
    }
    return key;
}

// The inverse of Pack, with the same count; entries past count stay value-initialised.
Types Unpack(const Key& key, std::size_t count) {
    Types types{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t bits = i < 21 ? key.low >> (i * 3) : key.high >> ((i - 21) * 3);
        types[i] = static_cast<PawnType>(bits & 7u);
    }
    return types;
}

// One board found by the search. The parent is an index into the node list, not a pointer, so it
// survives the list's growth; the start names itself, index 0.
struct Node {
    Key key;
    std::uint32_t parent = 0;
    std::uint16_t depth = 0;
    bool lost = false;
    SolutionMove move;
};

// A span of 64 on either axis passes and 65 does not. The subtraction is done in 64 bits so that
// far-apart coordinates cannot overflow, and the list must not be empty because the extremes are
// dereferenced.
bool SpreadTooFar(const std::vector<GridCoord>& tiles) {
    const auto [minX, maxX] = std::minmax_element(tiles.begin(), tiles.end(), [](GridCoord a, GridCoord b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(tiles.begin(), tiles.end(), [](GridCoord a, GridCoord b) { return a.y < b.y; });
    return static_cast<std::int64_t>(maxX->x) - minX->x > 64 || static_cast<std::int64_t>(maxY->y) - minY->y > 64;
}

using Outcome = SolveResult::Outcome;

// The board after a move, with the nests' conversions.
Types Apply(const BoardLayout& layout, const Types& current, const Move& move) {
    // Steps read from current and write to next. Pawns in a rotation trade places in a ring, so
    // reading from the board being written would copy a pawn already moved.
    Types next = current;
    // Moves and conversions only name tiles of the board; a stray one is skipped, never used
    // as an index.
    for (const MoveStep& step : move) {
        const int to = layout.IndexOf(step.destination);
        const int from = layout.IndexOf(step.source);
        if (to >= 0 && from >= 0) {
            next[static_cast<std::size_t>(to)] = current[static_cast<std::size_t>(from)];
        }
    }
    // The view is over next, so conversions are judged on where the pawns stand after the move.
    const StateView view(layout, next.data());
    for (const GridCoord c : BoardRules::NestConversions(view)) {
        if (const int at = layout.IndexOf(c); at >= 0) {
            next[static_cast<std::size_t>(at)] = PawnType::Enemy;
        }
    }
    return next;
}

} // namespace

std::string SolveResult::Describe() const {
    switch (outcome) {
    case Outcome::Solved:
        return std::to_string(moves.size()) + " moves";
    case Outcome::StartsWon:
        return LevelRefusal::startsWon;
    case Outcome::StartsLost:
        return LevelRefusal::startsLost;
    case Outcome::Unsolvable:
        return "no sequence of moves reaches the finish";
    case Outcome::TooLarge:
        return "the board is too large for the solver";
    case Outcome::LimitReached:
        return "no solution within the search limits";
    }
    return "unknown outcome";
}

namespace {

// Breadth-first expansion shared by the solver and the depth survey. `visit` sees every new
// state that is not lost, with its node index; returning true stops the search.
template <class Visit>
SolveResult::Outcome Search(const LevelData& level, const SolveLimits& limits, std::vector<Node>& nodes,
                            std::vector<GridCoord>& tiles, Visit&& visit) {
    // The tile count is tested before the fixed-size array is filled. In the loop, tiles.size() is
    // the index of the coordinate about to be added, which keeps kinds and tiles in one order.
    const auto start = BoardRules::StartingPawns(level);
    Types types{};
    if (start.Size() > Solver::maxTiles) {
        return SolveResult::Outcome::TooLarge;
    }
    for (const auto& [coord, type] : start) {
        types[tiles.size()] = type;
        tiles.push_back(coord);
    }
    if (SpreadTooFar(tiles)) {
        return SolveResult::Outcome::TooLarge;
    }
    const BoardLayout layout(tiles);
    const std::size_t count = tiles.size();
    {
        const StateView view(layout, types.data());
        // Defeat is looked for first, so a start that is both lost and won counts as lost.
        if (BoardRules::CheckForDefeat(view)) {
            return SolveResult::Outcome::StartsLost;
        }
        if (BoardRules::CheckForVictory(view, level.Finish)) {
            return SolveResult::Outcome::StartsWon;
        }
    }
    const std::vector<GridCoord>& centres = layout.Centres();
    std::unordered_map<Key, std::uint32_t, KeyHash> seen;
    nodes.push_back({Pack(types, count), 0, 0, false, {}});
    seen.emplace(nodes.front().key, 0);
    std::vector<GridCoord> rotators;
    bool limited = false;
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        // A copy, because push_back below may move the list's storage while this node is still in
        // use. The loop goes by index for the same reason.
        const Node node = nodes[at];
        if (node.lost) {
            continue;
        }
        // Boards at the depth limit are kept but not expanded, and the flag turns the final answer
        // from Unsolvable into LimitReached.
        if (node.depth >= limits.maxDepth) {
            limited = true;
            continue;
        }
        const Types current = Unpack(node.key, count);
        const StateView view(layout, current.data());
        for (const GridCoord centre : centres) {
            for (const bool clockwise : {true, false}) {
                const auto move = RotationHelper::HandleRotation(view, clockwise, centre, rotators);
                if (!move || move->Empty()) {
                    continue;
                }
                const Types next = Apply(layout, current, *move);
                const StateView nextView(layout, next.data());
                const Key key = Pack(next, count);
                // The index stored is the one the new node gets from the push_back below, so
                // nothing may be added to the list in between. A failed insert means the board was
                // reached before, at the same depth or a smaller one.
                if (!seen.emplace(key, static_cast<std::uint32_t>(nodes.size())).second) {
                    continue;
                }
                const auto index = static_cast<std::uint32_t>(nodes.size());
                const bool lost = BoardRules::CheckForDefeat(nextView).has_value();
                nodes.push_back({key, static_cast<std::uint32_t>(at), static_cast<std::uint16_t>(node.depth + 1), lost,
                                 {centre, clockwise}});
                // A lost board ends the game: remembered, never expanded.
                if (!lost && visit(index, nextView)) {
                    return SolveResult::Outcome::Solved;
                }
                if (nodes.size() >= limits.maxStates) {
                    return SolveResult::Outcome::LimitReached;
                }
            }
        }
    }
    return limited ? SolveResult::Outcome::LimitReached : SolveResult::Outcome::Unsolvable;
}

} // namespace

SolveResult Solver::Solve(const LevelData& level, const SolveLimits& limits) {
    SolveResult result;
    std::vector<GridCoord> tiles;
    for (const auto& [coord, type] : BoardRules::StartingPawns(level)) {
        tiles.push_back(coord);
    }
    // Both limits are tested before the board state is built from the level.
    if (tiles.size() > maxTiles || SpreadTooFar(tiles)) {
        result.outcome = Outcome::TooLarge;
        return result;
    }
    PuzzleSolver solver(BoardState::FromLevel(level), level.Finish, {limits.maxDepth, limits.maxStates});
    switch (solver.Run()) {
    case PuzzleSolver::Status::Solved:
        result.outcome = Outcome::Solved;
        break;
    case PuzzleSolver::Status::StartsWon:
        result.outcome = Outcome::StartsWon;
        break;
    case PuzzleSolver::Status::StartsLost:
        result.outcome = Outcome::StartsLost;
        break;
    case PuzzleSolver::Status::TooLarge:
        result.outcome = Outcome::TooLarge;
        break;
    case PuzzleSolver::Status::LimitReached:
        result.outcome = Outcome::LimitReached;
        break;
    case PuzzleSolver::Status::Searching:
    case PuzzleSolver::Status::Unsolvable:
        result.outcome = Outcome::Unsolvable;
        break;
    }
    result.moves = solver.Solution();
    result.statesSearched = solver.StatesSearched();
    return result;
}

// The visitor returns false for every board, so the search runs until the space or a limit is used
// up. The start board itself is not visited.
DepthSurvey Solver::SurveyDragonfly(const LevelData& level, const SolveLimits& limits) {
    DepthSurvey survey;
    std::vector<Node> nodes;
    std::vector<GridCoord> tiles;
    const auto outcome = Search(level, limits, nodes, tiles, [&](std::uint32_t index, const StateView& view) {
        const auto dragonfly = BoardRules::FirstOfType(view, PawnType::Dragonfly);
        // Boards arrive in order of depth, so the first entry for a tile holds the fewest moves
        // and later ones must not replace it.
        if (dragonfly && survey.firstReached.count(*dragonfly) == 0) {
            survey.firstReached[*dragonfly] = nodes[index].depth;
        }
        return false;
    });
    survey.statesSearched = nodes.size();
    survey.completeDepth = limits.maxDepth;
    // If the last node has depth 5, the boards of depth 4 were all found but those of depth 5 may
    // not be, so the result is 4.
    if (outcome == SolveResult::Outcome::LimitReached && !nodes.empty()) {
        // Breadth-first: every depth before the last one touched was searched in full.
        survey.completeDepth = nodes.back().depth - 1;
    }
    // A start that is won, lost or too large ends Search before any move is tried, which leaves
    // the survey unusable.
    survey.usable = outcome == SolveResult::Outcome::LimitReached || outcome == SolveResult::Outcome::Unsolvable;
    return survey;
}

} // namespace Brenvik::Levels

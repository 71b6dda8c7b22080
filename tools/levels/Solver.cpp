#include "Solver.h"

#include "BoardLayout.h"

#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/RotationHelper.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace Brenvik::Levels {

namespace {

struct Key {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool operator==(const Key&) const = default;
};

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
        if (i < 21) {
            key.low |= bits << (i * 3);
        } else {
            key.high |= bits << ((i - 21) * 3);
        }
    }
    return key;
}

Types Unpack(const Key& key, std::size_t count) {
    Types types{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t bits = i < 21 ? key.low >> (i * 3) : key.high >> ((i - 21) * 3);
        types[i] = static_cast<PawnType>(bits & 7u);
    }
    return types;
}

struct Node {
    Key key;
    std::uint32_t parent = 0;
    std::uint16_t depth = 0;
    bool lost = false;
    SolutionMove move;
};

bool SpreadTooFar(const std::vector<GridCoord>& tiles) {
    const auto [minX, maxX] = std::minmax_element(tiles.begin(), tiles.end(), [](GridCoord a, GridCoord b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(tiles.begin(), tiles.end(), [](GridCoord a, GridCoord b) { return a.y < b.y; });
    return static_cast<std::int64_t>(maxX->x) - minX->x > 64 || static_cast<std::int64_t>(maxY->y) - minY->y > 64;
}

using Outcome = SolveResult::Outcome;

int HexDistance(GridCoord a, GridCoord b) {
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return (std::abs(dx) + std::abs(dy) + std::abs(dx + dy)) / 2;
}

// Only a tile with a full ring can be a centre that changes anything: an edge Link moves
// exactly what any other Link would.
std::vector<GridCoord> FullRingTiles(const BoardLayout& layout) {
    std::vector<GridCoord> centres;
    for (const GridCoord c : layout.Tiles()) {
        const bool full = std::all_of(RotationHelper::neighbourDirections.begin(), RotationHelper::neighbourDirections.end(),
                                      [&](GridCoord d) { return layout.IndexOf(c + d) >= 0; });
        if (full) {
            centres.push_back(c);
        }
    }
    return centres;
}

// The board after a move, with the nests' conversions.
Types Apply(const BoardLayout& layout, const Types& current, const Move& move) {
    Types next = current;
    for (const MoveStep& step : move) {
        next[static_cast<std::size_t>(layout.IndexOf(step.destination))] =
            current[static_cast<std::size_t>(layout.IndexOf(step.source))];
    }
    const StateView view(layout, next.data());
    for (const GridCoord c : BoardRules::NestConversions(view)) {
        next[static_cast<std::size_t>(layout.IndexOf(c))] = PawnType::Enemy;
    }
    return next;
}

std::vector<SolutionMove> PathTo(const std::vector<Node>& nodes, std::uint32_t at) {
    std::vector<SolutionMove> path;
    while (at != 0) {
        path.push_back(nodes[at].move);
        at = nodes[at].parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

std::string SolveResult::Describe() const {
    switch (outcome) {
    case Outcome::Solved:
        return std::to_string(moves.size()) + " moves";
    case Outcome::StartsWon:
        return "the dragonfly starts on the finish";
    case Outcome::StartsLost:
        return "the dragonfly starts next to an enemy";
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
        if (BoardRules::CheckForDefeat(view)) {
            return SolveResult::Outcome::StartsLost;
        }
        if (BoardRules::CheckForVictory(view, level.Finish)) {
            return SolveResult::Outcome::StartsWon;
        }
    }
    const std::vector<GridCoord> centres = FullRingTiles(layout);
    std::unordered_map<Key, std::uint32_t, KeyHash> seen;
    nodes.push_back({Pack(types, count), 0, 0, false, {}});
    seen.emplace(nodes.front().key, 0);
    std::vector<GridCoord> rotators;
    bool limited = false;
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        const Node node = nodes[at];
        if (node.lost) {
            continue;
        }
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

// A* on the moves made plus the dragonfly's hex distance to the finish. Every rule moves the
// dragonfly at most one tile a move (a ring step, a linked ring step or one place along a chain
// outline all end next to where it stood), so the distance never overestimates and, changing by
// at most one a move, is consistent: the first win taken from the queue is optimal.
SolveResult Solver::Solve(const LevelData& level, const SolveLimits& limits) {
    SolveResult result;
    const auto start = BoardRules::StartingPawns(level);
    std::vector<GridCoord> tiles;
    Types types{};
    if (start.Size() > maxTiles) {
        result.outcome = SolveResult::Outcome::TooLarge;
        return result;
    }
    for (const auto& [coord, type] : start) {
        types[tiles.size()] = type;
        tiles.push_back(coord);
    }
    if (SpreadTooFar(tiles)) {
        result.outcome = SolveResult::Outcome::TooLarge;
        return result;
    }
    const BoardLayout layout(tiles);
    const std::size_t count = tiles.size();
    {
        const StateView view(layout, types.data());
        if (BoardRules::CheckForDefeat(view)) {
            result.outcome = SolveResult::Outcome::StartsLost;
            return result;
        }
        if (BoardRules::CheckForVictory(view, level.Finish)) {
            result.outcome = SolveResult::Outcome::StartsWon;
            return result;
        }
    }
    const std::vector<GridCoord> centres = FullRingTiles(layout);
    const auto estimate = [&](const StateView& view) {
        const auto dragonfly = BoardRules::FirstOfType(view, PawnType::Dragonfly);
        return dragonfly ? HexDistance(*dragonfly, level.Finish) : 0;
    };

    std::vector<Node> nodes;
    std::unordered_map<Key, std::uint32_t, KeyHash> seen; // key -> node
    std::vector<std::vector<std::uint32_t>> open;         // bucket per estimated total
    const auto push = [&](std::uint32_t index, int total) {
        if (open.size() <= static_cast<std::size_t>(total)) {
            open.resize(static_cast<std::size_t>(total) + 1);
        }
        open[static_cast<std::size_t>(total)].push_back(index);
    };
    nodes.push_back({Pack(types, count), 0, 0, false, {}});
    seen.emplace(nodes.front().key, 0);
    push(0, estimate(StateView(layout, types.data())));
    std::vector<bool> closed;
    std::vector<GridCoord> rotators;
    bool limited = false;
    for (std::size_t bucket = 0; bucket < open.size(); ++bucket) {
        while (!open[bucket].empty()) {
            const std::uint32_t at = open[bucket].back();
            open[bucket].pop_back();
            closed.resize(nodes.size(), false);
            if (closed[at]) {
                continue;
            }
            closed[at] = true;
            const Node node = nodes[at];
            const Types current = Unpack(node.key, count);
            const StateView view(layout, current.data());
            if (BoardRules::CheckForVictory(view, level.Finish)) {
                result.outcome = Outcome::Solved;
                result.moves = PathTo(nodes, at);
                result.statesSearched = nodes.size();
                return result;
            }
            if (node.depth >= limits.maxDepth) {
                limited = true;
                continue;
            }
            for (const GridCoord centre : centres) {
                for (const bool clockwise : {true, false}) {
                    const auto move = RotationHelper::HandleRotation(view, clockwise, centre, rotators);
                    if (!move || move->Empty()) {
                        continue;
                    }
                    Types next = Apply(layout, current, *move);
                    const StateView nextView(layout, next.data());
                    if (BoardRules::CheckForDefeat(nextView)) {
                        continue; // a lost board ends the game
                    }
                    const Key key = Pack(next, count);
                    const auto depth = static_cast<std::uint16_t>(node.depth + 1);
                    const auto found = seen.find(key);
                    if (found != seen.end() && nodes[found->second].depth <= depth) {
                        continue;
                    }
                    const auto index = static_cast<std::uint32_t>(nodes.size());
                    nodes.push_back({key, at, depth, false, {centre, clockwise}});
                    seen[key] = index;
                    push(index, depth + estimate(nextView));
                    if (nodes.size() >= limits.maxStates) {
                        result.outcome = Outcome::LimitReached;
                        result.statesSearched = nodes.size();
                        return result;
                    }
                }
            }
        }
    }
    result.outcome = limited ? Outcome::LimitReached : Outcome::Unsolvable;
    result.statesSearched = nodes.size();
    return result;
}

DepthSurvey Solver::SurveyDragonfly(const LevelData& level, const SolveLimits& limits) {
    DepthSurvey survey;
    std::vector<Node> nodes;
    std::vector<GridCoord> tiles;
    const auto outcome = Search(level, limits, nodes, tiles, [&](std::uint32_t index, const StateView& view) {
        const auto dragonfly = BoardRules::FirstOfType(view, PawnType::Dragonfly);
        if (dragonfly && survey.firstReached.count(*dragonfly) == 0) {
            survey.firstReached[*dragonfly] = nodes[index].depth;
        }
        return false;
    });
    survey.statesSearched = nodes.size();
    survey.completeDepth = limits.maxDepth;
    if (outcome == SolveResult::Outcome::LimitReached && !nodes.empty()) {
        // Breadth-first: every depth before the last one touched was searched in full.
        survey.completeDepth = nodes.back().depth - 1;
    }
    survey.usable = outcome == SolveResult::Outcome::LimitReached || outcome == SolveResult::Outcome::Unsolvable;
    return survey;
}

} // namespace Brenvik::Levels

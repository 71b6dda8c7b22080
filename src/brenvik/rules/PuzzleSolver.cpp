/*
 * Searches for a shortest solution over packed board states. The constructor settles starts that
 * need no search and queues the rest as node 0; Advance then takes nodes from the lowest bucket of
 * moves made plus estimate, and Expand adds the boards one turn away. Nodes are only appended and
 * refer to their parents by index, which is how the winning path is read back. All progress lives
 * in members, so Advance can stop when its budget runs out and resume later. Finish records the
 * result and empties the search tables.
 */
#include "brenvik/rules/PuzzleSolver.h"

#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/RotationHelper.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Brenvik {

namespace {

} // namespace

std::size_t PuzzleSolver::KeyHash::operator()(const Key& k) const noexcept {
    std::uint64_t h = k.low * 0x9E3779B97F4A7C15ull ^ (k.high + 0x632BE59BD9B4E019ull + (k.low << 6) + (k.low >> 2));
    h ^= h >> 31;
    return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
}

PuzzleSolver::PuzzleSolver(const BoardState& start, GridCoord finish, Limits limits)
    : _start(start), _finish(finish), _limits(limits) {
    if (_start.Empty() || _start.Size() > maxTiles) {
        Finish(Status::TooLarge);
        return;
    }
    if (BoardRules::CheckForDefeat(_start)) {
        Finish(Status::StartsLost);
        return;
    }
    if (BoardRules::CheckForVictory(_start, _finish)) {
        Finish(Status::StartsWon);
        return;
    }
    // The root is its own parent at index 0, and the walk back from a win stops on that index.
    _nodes.push_back({Pack(_start), 0, 0, {}});
    _seen.emplace(_nodes.front().key, 0);
    Push(0, Estimate(_start));
}

// 21 tiles of three bits in each word.
PuzzleSolver::Key PuzzleSolver::Pack(const BoardState& state) const {
    Key key;
    const auto& kinds = state.Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto bits = static_cast<std::uint64_t>(kinds[i]);
        if (i < 21) {
            key.low |= bits << (i * 3);
        } else {
            key.high |= bits << ((i - 21) * 3);
        }
    }
    return key;
}

BoardState PuzzleSolver::Unpack(const Key& key) const {
    // The copy supplies the layout, which the key does not hold; each tile's kind is then
    // overwritten.
    BoardState state = _start;
    const auto& tiles = _start.Layout().Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const std::uint64_t bits = i < 21 ? key.low >> (i * 3) : key.high >> ((i - 21) * 3);
        state.Set(tiles[i], static_cast<PawnType>(bits & 7u));
    }
    return state;
}

int PuzzleSolver::Estimate(const BoardState& state) const {
    const auto dragonfly = BoardRules::FirstOfType(state, PawnType::Dragonfly);
    if (!dragonfly) {
        return 0;
    }
    // The queue has a bucket per estimate, so a finish far off the board must not ask for
    // billions. Any distance beyond the depth limit means the same, "not within reach", and
    // the capped estimate still never overestimates, so the first win found stays optimal.
    const std::int64_t cap = std::int64_t{_limits.maxDepth} + 1;
    // With maxDepth 64, a distance of 1000 becomes 65, while a distance of 12 stays 12.
    return static_cast<int>(std::min(HexGeometry::Distance(*dragonfly, _finish), std::max<std::int64_t>(cap, 0)));
}

void PuzzleSolver::Push(std::uint32_t index, int total) {
    const auto at = static_cast<std::size_t>(total);
    if (_open.size() <= at) {
        _open.resize(at + 1);
    }
    _open[at].push_back(index);
}

void PuzzleSolver::Finish(Status status) {
    _status = status;
    // What an answer needs is kept; the search's tables are not.
    _seen = {};
    _open = {};
    _closed = {};
}

PuzzleSolver::Status PuzzleSolver::Run() { return Advance(std::numeric_limits<std::size_t>::max()); }

PuzzleSolver::Status PuzzleSolver::Advance(std::size_t budget) {
    while (_status == Status::Searching && budget > 0) {
        // The bucket index never goes back. That relies on a child's total being no lower than its
        // parent's: from depth 3 with estimate 4, a child has depth 4 and an estimate of at least
        // 3, so still 7 or more.
        while (_bucket < _open.size() && _open[_bucket].empty()) {
            ++_bucket;
        }
        if (_bucket >= _open.size()) {
            // An empty queue proves there is no solution only if no node was cut off by the depth
            // limit.
            Finish(_limited ? Status::LimitReached : Status::Unsolvable);
            break;
        }
        const std::uint32_t at = _open[_bucket].back();
        _open[_bucket].pop_back();
        _closed.resize(_nodes.size(), false);
        if (_closed[at]) {
            continue;
        }
        _closed[at] = true;
        --budget;
        const BoardState current = Unpack(_nodes[at].key);
        // The win is tested when a node is taken out, not when it is added, since a cheaper path
        // may still be waiting in the queue at that point.
        if (BoardRules::CheckForVictory(current, _finish)) {
            for (std::uint32_t i = at; i != 0; i = _nodes[i].parent) {
                _solution.push_back(_nodes[i].move);
            }
            std::reverse(_solution.begin(), _solution.end());
            Finish(Status::Solved);
            break;
        }
        // A node at the limit has had its win test, so solutions of exactly maxDepth moves are
        // still found.
        if (_nodes[at].depth >= _limits.maxDepth) {
            _limited = true;
            continue;
        }
        Expand(at, current);
    }
    return _status;
}

void PuzzleSolver::Expand(std::uint32_t at, const BoardState& current) {
    const auto depth = static_cast<std::uint16_t>(_nodes[at].depth + 1);
    for (const GridCoord centre : current.Layout().Centres()) {
        for (const bool clockwise : {true, false}) {
            const auto move = RotationHelper::HandleRotation(current, clockwise, centre, _rotators);
            // A turn that carries nothing leaves the same board and would only cost a move.
            if (!move || move->Empty()) {
                continue;
            }
            const BoardState next = current.After(*move);
            if (BoardRules::CheckForDefeat(next)) {
                continue; // a lost board ends the game
            }
            const Key key = Pack(next);
            const auto found = _seen.find(key);
            // A board seen at depth 5 and reached again at depth 4 gets a new node, and `_seen` is
            // pointed at it. An equal or greater depth brings nothing new.
            if (found != _seen.end() && _nodes[found->second].depth <= depth) {
                continue;
            }
            const auto index = static_cast<std::uint32_t>(_nodes.size());
            _nodes.push_back({key, at, depth, {centre, clockwise}});
            _seen[key] = index;
            Push(index, depth + Estimate(next));
            // Counts the root and repeated boards too. Finish has emptied the tables, so Expand
            // must return at once rather than push into them; the loop in Advance then ends on the
            // changed status.
            if (_nodes.size() >= _limits.maxStates) {
                Finish(Status::LimitReached);
                return;
            }
        }
    }
}

} // namespace Brenvik

#pragma once

#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/PlayerMove.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Brenvik {

// The fewest moves from a board state to the finish, by A* on the moves made plus the
// dragonfly's hex distance to the finish. Every rule moves the dragonfly at most one tile a
// move (a ring step, a linked ring step or one place along a chain outline all end next to
// where it stood), so the distance never overestimates and, changing by at most one a move, is
// consistent: the first win taken from the queue is optimal.
//
// The search can run in slices (Advance with a budget of expanded states), so a game can ask
// for a hint from any state and keep drawing frames while the answer is found.
class PuzzleSolver {
public:
    enum class Status { Searching, Solved, StartsWon, StartsLost, Unsolvable, TooLarge, LimitReached };

    struct Limits {
        int maxDepth = 64;
        std::size_t maxStates = 20'000'000;
    };

    static constexpr std::size_t maxTiles = 42; // three bits a tile in 128 bits

    PuzzleSolver(const BoardState& start, GridCoord finish, Limits limits);
    PuzzleSolver(const BoardState& start, GridCoord finish) : PuzzleSolver(start, finish, Limits{}) {}

    // Expands up to `budget` states; returns the status after it.
    Status Advance(std::size_t budget);
    Status Run();

    Status CurrentStatus() const { return _status; }
    // An optimal solution, once solved.
    const std::vector<PlayerMove>& Solution() const { return _solution; }
    std::size_t StatesSearched() const { return _nodes.size(); }

private:
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };

    struct Node {
        Key key;
        std::uint32_t parent = 0;
        std::uint16_t depth = 0;
        PlayerMove move;
    };

    Key Pack(const BoardState& state) const;
    BoardState Unpack(const Key& key) const;
    int Estimate(const BoardState& state) const;
    void Push(std::uint32_t index, int total);
    void Expand(std::uint32_t at, const BoardState& current);
    void Finish(Status status);

    BoardState _start;
    GridCoord _finish;
    Limits _limits;
    Status _status = Status::Searching;
    std::vector<Node> _nodes;
    std::unordered_map<Key, std::uint32_t, KeyHash> _seen;
    std::vector<std::vector<std::uint32_t>> _open; // a bucket per estimated total
    std::vector<bool> _closed;
    std::size_t _bucket = 0;
    bool _limited = false;
    std::vector<GridCoord> _rotators;
    std::vector<PlayerMove> _solution;
};

} // namespace Brenvik

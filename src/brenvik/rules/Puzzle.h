#pragma once

#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/Move.h"
#include "brenvik/rules/PlayerMove.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Brenvik {

// One move as it happened: what the player did, the pawns it carried, the pivots they swung
// about, and the pads the nests turned into enemies after it. Enough to show the move again
// forward or backward. A restart is a step too: the board back at its start, nothing travelling.
struct PuzzleStep {
    PlayerMove move;
    Move travel;
    std::vector<GridCoord> pivots;
    std::vector<GridCoord> converted;
    bool restart = false;
};

// One game of a level: its state and its history. Applies moves by the rules, takes them back
// whole and replays them; the board on screen only mirrors what happens here.
class Puzzle {
public:
    Puzzle() = default;
    Puzzle(BoardState start, GridCoord finish);
    // The level must pass BoardRules::Validate.
    static Puzzle FromLevel(const LevelData& level);

    const BoardState& State() const { return _state; }
    const BoardState& Start() const { return _start; }
    GridCoord Finish() const { return _finish; }

    // The move `move` would make from the current state, without making it; none when the rules
    // refuse it. `pivots` receives the move's pivots. A move in which nothing travels (links
    // none of which can turn) is still a move the player made, and counts.
    std::optional<Move> Plan(PlayerMove move, std::vector<GridCoord>& pivots) const;

    // Makes the move and forgets what could have been redone. Nothing happens (and nothing is
    // returned) when the rules refuse it or the game is over.
    const PuzzleStep* Apply(PlayerMove move);
    // Takes back the last move, also the one that lost the game; returns it.
    const PuzzleStep* Undo();
    // Makes again the move last taken back; returns it.
    const PuzzleStep* Redo();
    // Back to the start as one step of the history, so an undo brings the position back and a
    // redo restarts again. From a lost game the losing move is dropped first (undoing the
    // restart leads to the position before it, not to the catch). False when no move was
    // made since the start.
    bool Restart();

    // The step the position now was reached by (a move or a restart); null at the start.
    const PuzzleStep* LastStep() const { return _done.empty() ? nullptr : &_done.back().step; }
    bool CanUndo() const { return !_done.empty(); }
    bool CanRedo() const { return !_undone.empty(); }
    // The moves that led from the start to the position now, since the last restart.
    std::size_t MovesMade() const;
    bool Won() const;
    bool Lost() const { return Catcher().has_value(); }
    // The enemy next to the dragonfly, the first in ring order.
    std::optional<GridCoord> Catcher() const;

private:
    struct Entry {
        PuzzleStep step;
        BoardState before;
    };

    BoardState _start;
    BoardState _state;
    GridCoord _finish;
    std::vector<Entry> _done;
    std::vector<Entry> _undone;
};

} // namespace Brenvik

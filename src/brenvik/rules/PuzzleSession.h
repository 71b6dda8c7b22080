#pragma once

#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/PlayerMove.h"
#include "brenvik/rules/Puzzle.h"
#include "brenvik/rules/PuzzleSolver.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Brenvik {

// One game in play, and its only owner: the puzzle with its history, the level's fewest moves,
// the moves made, the seconds played, whether it is won or lost, and the hint's search. The
// controller feeds it moves, undo, redo, restart and the clock's seconds; the board, the display
// and the saving of a result read it. No engine: tests and tools play it as it is.
class PuzzleSession {
public:
    enum class Status { Playing, Won, Lost };
    enum class HintState { None, Searching, Showing, NoWayForward };
    // Why a chosen tile cannot turn: a locked pad on it, too few pads around it (an edge or a
    // gap), or a linked pad in its ring.
    enum class Refusal { Locked, NoRing, Linked };
    // What choosing a tile meets: a refusal or none, the linked pads in its ring that block it,
    // the pad on it, and the clockwise turn it would make.
    struct Choice {
        std::optional<Refusal> refusal;
        std::vector<GridCoord> linked;
        PawnType centre = PawnType::Normal;
        std::optional<Move> turn;
    };

    PuzzleSession() = default;
    // The level must pass BoardRules::Validate.
    explicit PuzzleSession(const LevelData& level);

    const Puzzle& GetPuzzle() const { return _puzzle; }
    int FewestMoves() const { return _fewestMoves; }
    // The moves that led from the start (or the last restart) to the position now.
    int MovesMade() const { return static_cast<int>(_puzzle.MovesMade()); }
    int SecondsPlayed() const { return _seconds; }
    Status CurrentStatus() const;
    bool CanUndo() const { return _puzzle.CanUndo(); }
    bool CanRedo() const { return _puzzle.CanRedo(); }

    // The tiles a drag from `chosen` may turn about, the nearest to the pointer taken: every
    // member of a chain when the whole chain can turn, every linked pad for a link; none
    // otherwise (the chosen tile itself turns).
    std::vector<GridCoord> TurnCentres(GridCoord chosen) const;
    Choice Choose(GridCoord chosen) const;

    // Each returns the step to show, or null when nothing happened. Any of them drops the hint:
    // it answered a position that is gone.
    const PuzzleStep* Play(PlayerMove move);
    const PuzzleStep* Undo();
    const PuzzleStep* Redo();
    bool Restart();

    // One second of the clock went by; counted only while the game is in play.
    void TickSecond();

    // Starts the search for the next move from the position now; a search already under way or
    // an answer on show is kept.
    void AskForHint();
    // Expands up to `budget` positions of the search; returns whether the hint's state changed.
    bool AdvanceHint(std::size_t budget);
    void DropHint();
    HintState CurrentHintState() const { return _hintState; }
    // The move the hint shows, while it shows one; null otherwise.
    const PlayerMove* ShownHint() const;

private:
    Puzzle _puzzle;
    int _fewestMoves = 0;
    int _seconds = 0;
    HintState _hintState = HintState::None;
    std::unique_ptr<PuzzleSolver> _hintSearch;
    std::optional<PlayerMove> _hint;
};

} // namespace Brenvik

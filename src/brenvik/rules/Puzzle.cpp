/*
 * Runs one game as a current state between two stacks, the steps done and the steps undone. Each
 * entry pairs a step with the whole state before it, so undo copies that state back while redo
 * works the result out again from the recorded travel. A new move or a restart that is recorded
 * clears the undone stack. Returned step pointers point into these stacks, so read them before the
 * history changes again.
 */
#include "brenvik/rules/Puzzle.h"

#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/RotationHelper.h"

#include <utility>

namespace Brenvik {

Puzzle::Puzzle(BoardState start, GridCoord finish) : _start(std::move(start)), _state(_start), _finish(finish) {}

Puzzle Puzzle::FromLevel(const LevelData& level) { return Puzzle(BoardState::FromLevel(level), level.Finish); }

std::optional<Move> Puzzle::Plan(PlayerMove move, std::vector<GridCoord>& pivots) const {
    if (_state.Empty()) {
        return std::nullopt;
    }
    return RotationHelper::HandleRotation(_state, move.clockwise, move.centre, pivots);
}

const PuzzleStep* Puzzle::Apply(PlayerMove move) {
    if (Won() || Lost()) {
        return nullptr;
    }
    // The state is copied here, before the move replaces it; a refused plan just discards the
    // entry.
    Entry entry{{move, {}, {}, {}}, _state};
    auto planned = Plan(move, entry.step.pivots);
    if (!planned) {
        return nullptr;
    }
    entry.step.travel = std::move(*planned);
    _state = _state.After(entry.step.travel, &entry.step.converted);
    _done.push_back(std::move(entry));
    _undone.clear();
    return &_done.back().step;
}

const PuzzleStep* Puzzle::Undo() {
    if (_done.empty()) {
        return nullptr;
    }
    // Copied, not moved out: the entry goes on to the undone stack and needs its state again after
    // a redo.
    _state = _done.back().before;
    _undone.push_back(std::move(_done.back()));
    _done.pop_back();
    return &_undone.back().step;
}

const PuzzleStep* Puzzle::Redo() {
    if (_undone.empty()) {
        return nullptr;
    }
    Entry entry = std::move(_undone.back());
    _undone.pop_back();
    _state = entry.step.restart ? _start : _state.After(entry.step.travel);
    _done.push_back(std::move(entry));
    return &_done.back().step;
}

bool Puzzle::Restart() {
    // A board lost from its very start has no move to drop. Otherwise, if B loses after A, B is
    // removed for good and the restart's entry holds the position after A.
    const bool lost = Lost() && !_done.empty();
    if (lost) {
        _state = _done.back().before;
        _done.pop_back();
    }
    if (MovesMade() == 0) {
        // At the start already (the level's, or a restart's); only a catch had to go.
        return lost;
    }
    Entry entry{{}, _state};
    entry.step.restart = true;
    _state = _start;
    _done.push_back(std::move(entry));
    _undone.clear();
    return true;
}

std::size_t Puzzle::MovesMade() const {
    std::size_t moves = 0;
    // Stops at the latest restart: move, move, restart, move counts as 1.
    for (auto it = _done.rbegin(); it != _done.rend() && !it->step.restart; ++it) {
        ++moves;
    }
    return moves;
}

bool Puzzle::Won() const { return !_state.Empty() && BoardRules::CheckForVictory(_state, _finish); }

std::optional<GridCoord> Puzzle::Catcher() const {
    return _state.Empty() ? std::nullopt : BoardRules::CheckForDefeat(_state);
}

} // namespace Brenvik

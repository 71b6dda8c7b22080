/*
 * Puts play rules for the controller around one puzzle: which tiles a drag may turn about, why a
 * tile is refused, when the clock counts and how a hint is found. Moves and history steps go to
 * the puzzle, and a successful one drops the hint. A hint passes from request to search to answer:
 * AskForHint creates a solver on the current position, and repeated AdvanceHint calls drive it
 * until it settles.
 */
#include "brenvik/rules/PuzzleSession.h"

#include "brenvik/rules/RotationHelper.h"

namespace Brenvik {

PuzzleSession::PuzzleSession(const LevelData& level) : _puzzle(Puzzle::FromLevel(level)), _fewestMoves(level.MaxMoves) {}

PuzzleSession::Status PuzzleSession::CurrentStatus() const {
    // A catch is judged before the finish: a dragonfly caught on the finish has lost.
    if (_puzzle.Lost()) {
        return Status::Lost;
    }
    return _puzzle.Won() ? Status::Won : Status::Playing;
}

std::vector<GridCoord> PuzzleSession::TurnCentres(GridCoord chosen) const {
    const BoardState& state = _puzzle.State();
    const PawnType* kind = state.Find(chosen);
    if (kind == nullptr) {
        return {};
    }
    if (*kind == PawnType::Link) {
        std::vector<GridCoord> links;
        state.ForEach([&](GridCoord c, PawnType k) {
            if (k == PawnType::Link) {
                links.push_back(c);
            }
        });
        return links;
    }
    if (*kind != PawnType::Chain) {
        return {};
    }
    std::vector<GridCoord> chain{chosen};
    // The list is seeded with the chosen tile, so a size of 1 afterwards means it has no fellow
    // members.
    RotationHelper::GetChain(state, chosen, chain);
    if (chain.size() == 1) {
        return {};
    }
    // One member without all six neighbours, such as one at the board's edge, rules out the whole
    // chain.
    for (const GridCoord member : chain) {
        if (RotationHelper::GatherNeighbours(state, member).Size() < 6) {
            return {};
        }
    }
    return chain;
}

PuzzleSession::Choice PuzzleSession::Choose(GridCoord chosen) const {
    const BoardState& state = _puzzle.State();
    Choice choice;
    const PawnType* centre = state.Find(chosen);
    if (centre == nullptr) {
        choice.refusal = Refusal::NoRing;
        return choice;
    }
    choice.centre = *centre;
    // The order of the checks decides which reason is given: a Lock at the edge reports Locked,
    // not NoRing.
    if (*centre == PawnType::Lock) {
        choice.refusal = Refusal::Locked;
        return choice;
    }
    const auto ring = RotationHelper::GatherNeighbours(state, chosen);
    if (ring.Size() <= 5) {
        choice.refusal = Refusal::NoRing;
        return choice;
    }
    // All the blocking links are gathered, not just the first, so the caller gets every one of
    // them.
    for (const auto& entry : ring) {
        if (*entry.pawn == PawnType::Link) {
            choice.linked.push_back(entry.coord);
        }
    }
    if (!choice.linked.empty()) {
        choice.refusal = Refusal::Linked;
        return choice;
    }
    std::vector<GridCoord> pivots;
    // Only a preview: the state is not changed and the pivots are thrown away. The rules may still
    // refuse here, which leaves `turn` empty with no refusal set, so check both.
    choice.turn = RotationHelper::HandleRotation(state, true, chosen, pivots);
    return choice;
}

const PuzzleStep* PuzzleSession::Play(PlayerMove move) {
    const PuzzleStep* step = _puzzle.Apply(move);
    // After a refused move the position is the same, so a hint or a running search still fits it.
    if (step != nullptr) {
        DropHint();
    }
    return step;
}

const PuzzleStep* PuzzleSession::Undo() {
    const PuzzleStep* step = _puzzle.Undo();
    if (step != nullptr) {
        DropHint();
    }
    return step;
}

const PuzzleStep* PuzzleSession::Redo() {
    const PuzzleStep* step = _puzzle.Redo();
    if (step != nullptr) {
        DropHint();
    }
    return step;
}

bool PuzzleSession::Restart() {
    if (!_puzzle.Restart()) {
        return false;
    }
    DropHint();
    return true;
}

void PuzzleSession::TickSecond() {
    if (CurrentStatus() == Status::Playing) {
        ++_seconds;
    }
}

void PuzzleSession::AskForHint() {
    // NoWayForward is not kept back here, so asking again starts a new search.
    if (_hintState == HintState::Showing || _hintState == HintState::Searching) {
        return;
    }
    _hintSearch = std::make_unique<PuzzleSolver>(_puzzle.State(), _puzzle.Finish());
    _hintState = HintState::Searching;
}

bool PuzzleSession::AdvanceHint(std::size_t budget) {
    if (_hintState != HintState::Searching || !_hintSearch) {
        return false;
    }
    const PuzzleSolver::Status status = _hintSearch->Advance(budget);
    if (status == PuzzleSolver::Status::Searching) {
        return false;
    }
    if (status == PuzzleSolver::Status::Solved) {
        // Solved implies at least one move, because a start already on the finish gets StartsWon
        // instead; front() therefore has an element. The move is copied out before the solver is
        // released below.
        _hint = _hintSearch->Solution().front();
        _hintState = HintState::Showing;
    } else {
        // Covers every other ending, including a search that reached its limits, so it does not
        // prove that the position is hopeless.
        _hintState = HintState::NoWayForward;
    }
    _hintSearch.reset();
    return true;
}

void PuzzleSession::DropHint() {
    _hintSearch.reset();
    _hintState = HintState::None;
}

const PlayerMove* PuzzleSession::ShownHint() const {
    // The state is tested as well because DropHint leaves the old move in `_hint`.
    return _hintState == HintState::Showing && _hint ? &*_hint : nullptr;
}

} // namespace Brenvik

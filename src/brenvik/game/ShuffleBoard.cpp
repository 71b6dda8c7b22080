/*
 * Replaces the board on show with the next one in an animated sweep: the old pieces shrink away
 * tile by tile, the master clears and rebuilds, and the new pieces grow back in the same kind of
 * order. Shuffle is the routine that paces this, and it starts a separate Scale routine for each
 * piece, so neighbouring animations can overlap. With reduced motion the boards are swapped
 * without waiting.
 */
#include "brenvik/game/ShuffleBoard.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/Pawn.h"
#include "brenvik/board/Tile.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/presentation/GameDisplayLink.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Brenvik {

void ShuffleBoard::Awake() {
    current = this;
}

void ShuffleBoard::OnDestroy() {
    // A later instance may have registered itself since; its registration must survive this one's
    // end.
    if (current.Get() == this) {
        current.Reset();
    }
}

std::vector<GridCoord> ShuffleBoard::SweepOrder(const Board& board) {
    std::vector<GridCoord> order;
    board.Tiles().ForEach([&order](const GridCoord& coord, const Engine::Handle<Tile>&) {
        order.push_back(coord);
    });
    // Sorts by x, then y, so the sweep does not depend on the board's own iteration order: (1,0),
    // (0,2), (0,1) becomes (0,1), (0,2), (1,0).
    std::sort(order.begin(), order.end(), [](const GridCoord& a, const GridCoord& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return order;
}

std::vector<Engine::Handle<Engine::GameObject>> ShuffleBoard::PiecesAt(const Board& board, GridCoord coord) {
    std::vector<Engine::Handle<Engine::GameObject>> pieces;
    const Engine::Handle<Tile>* tile = board.Tiles().Find(coord);
    // Without a live tile the list is empty, even if a pawn is shown at that coordinate.
    if (tile == nullptr || !*tile) {
        return pieces;
    }
    pieces.emplace_back(&(*tile)->GameObject());
    const Engine::Handle<Pawn>* pawn = board.ShownPawns().Find(coord);
    if (pawn != nullptr && *pawn) {
        pieces.emplace_back(&(*pawn)->GameObject());
    }
    return pieces;
}

Engine::Routine ShuffleBoard::Shuffle(bool reducedMotion) {
    if (GameDisplayLink::current != nullptr) {
        GameDisplayLink::current->ShuffleStarted();
    }
    BrenvikMaster* master = BrenvikMaster::Instance();
    if (master == nullptr || master->GetBoard() == nullptr) {
        co_return;
    }
    if (reducedMotion) {
        master->ClearBoard();
        master->BuildBoard();
        if (GameDisplayLink::current != nullptr) {
            GameDisplayLink::current->ShuffleEnded();
        }
        co_return;
    }
    // The order is a separate list of coordinates, so it stays valid across the waits; the pieces
    // themselves are looked up afresh at each step.
    for (const GridCoord& coord : SweepOrder(*master->GetBoard())) {
        co_await Engine::WaitForSeconds(stepSeconds);
        // The board can go away during a wait, and the sweep then stops.
        if (master->GetBoard() == nullptr) {
            co_return;
        }
        for (const Engine::Handle<Engine::GameObject>& piece : PiecesAt(*master->GetBoard(), coord)) {
            StartRoutine(OneToZero(piece));
        }
    }
    co_await Engine::WaitForSeconds(pauseSeconds);
    master = BrenvikMaster::Instance();
    if (master == nullptr) {
        co_return;
    }
    master->ClearBoard();
    master->BuildBoard();
    const Board* board = master->GetBoard();
    if (board == nullptr) {
        co_return;
    }
    const std::vector<GridCoord> order = SweepOrder(*board);
    // Hidden before the next wait, so the new pieces do not appear at full size before their turn
    // to grow.
    for (const GridCoord& coord : order) {
        for (const Engine::Handle<Engine::GameObject>& piece : PiecesAt(*board, coord)) {
            piece->Transform().SetLocalScale(zero);
        }
    }
    co_await Engine::WaitForSeconds(stepSeconds);
    for (const GridCoord& coord : order) {
        co_await Engine::WaitForSeconds(stepSeconds);
        if (master->GetBoard() == nullptr) {
            co_return;
        }
        for (const Engine::Handle<Engine::GameObject>& piece : PiecesAt(*master->GetBoard(), coord)) {
            StartRoutine(ZeroToOne(piece));
        }
    }
    if (GameDisplayLink::current != nullptr) {
        GameDisplayLink::current->ShuffleEnded();
    }
}

Engine::Routine ShuffleBoard::OneToZero(Engine::Handle<Engine::GameObject> tr) { return Scale(tr, one, zero, &curveOut); }

Engine::Routine ShuffleBoard::ZeroToOne(Engine::Handle<Engine::GameObject> tr) { return Scale(tr, zero, one, &curveIn); }

// The handle is taken by value, so the routine keeps its own copy after the caller's loop has
// moved on.
Engine::Routine ShuffleBoard::Scale(Engine::Handle<Engine::GameObject> tr, Engine::Vector3 from, Engine::Vector3 to,
                                    const Engine::AnimationCurve* curve) {
    const double start = Engine::Time::Now();
    // Progress follows the clock rather than a frame count, so a slow frame makes a bigger step,
    // not a longer animation.
    for (double elapsed = 0.0; elapsed < duration; elapsed = Engine::Time::Now() - start) {
        // The piece may be destroyed between frames, for instance when the board is cleared.
        if (!tr) {
            co_return;
        }
        // Clamping keeps a curve that overshoots from passing either end. A curve value of 0.25 on
        // the way from one to zero gives a scale of 0.75.
        const float c = std::clamp(curve->Evaluate(static_cast<float>(elapsed / duration)), 0.0f, 1.0f);
        tr->Transform().SetLocalScale(from + (to - from) * c);
        co_await Engine::NextFrame();
    }
    // The loop ends without drawing the last moment, so the exact end scale is set here.
    if (tr) {
        tr->Transform().SetLocalScale(to);
    }
}

} // namespace Brenvik

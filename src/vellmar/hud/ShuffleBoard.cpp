/*
 * Replaces one puzzle board by the next with a sweep across the grid: the old pieces shrink away
 * one position after another, the board is rebuilt, and the new pieces grow in the same order.
 * Shuffle directs the sequence and starts a separate scaling routine for each piece, so
 * neighbouring pieces overlap in their movement. It closes interaction and resets the counters
 * through GameUI at the beginning and hands the game back with OnRestart at the end. With reduced
 * motion only the rebuilding remains.
 */
#include "vellmar/hud/ShuffleBoard.h"

#include "vellmar/state/ComfortSettings.h"

#include "brenvik/board/Board.h"
#include "brenvik/board/Tile.h"
#include "brenvik/game/BrenvikMaster.h"
#include "brenvik/game/Pawn.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "vellmar/hud/GameUI.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Vellmar {

void ShuffleBoard::Awake() {
    current = this;
    one = GameManager::vector3one;
    zero = GameManager::vector3zero;
}

void ShuffleBoard::OnDestroy() {
    if (current.Get() == this) {
        current.Reset();
    }
}

// Sorts by x and then by y, for example (0,0), (0,1), (1,0), so the sweep does not depend on the
// order in which the grid yields its tiles. The result is a copy of the coordinates and stays
// usable across waits while the board changes.
std::vector<Brenvik::GridCoord> ShuffleBoard::SweepOrder(const Brenvik::Board& board) {
    std::vector<Brenvik::GridCoord> order;
    board.Tiles().ForEach([&order](const Brenvik::GridCoord& coord, const Engine::Handle<Brenvik::Tile>&) {
        order.push_back(coord);
    });
    std::sort(order.begin(), order.end(), [](const Brenvik::GridCoord& a, const Brenvik::GridCoord& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return order;
}

// The tile decides: a coordinate without a living tile gives an empty list, even if a pawn is
// recorded there. Otherwise the tile comes first and a pawn standing on it second, so both scale
// together.
std::vector<Engine::Handle<Engine::GameObject>> ShuffleBoard::PiecesAt(const Brenvik::Board& board, Brenvik::GridCoord coord) {
    std::vector<Engine::Handle<Engine::GameObject>> pieces;
    const Engine::Handle<Brenvik::Tile>* tile = board.Tiles().Find(coord);
    if (tile == nullptr || !*tile) {
        return pieces;
    }
    pieces.emplace_back(&(*tile)->GameObject());
    const Engine::Handle<Brenvik::Pawn>* pawn = board.Pawns().Find(coord);
    if (pawn != nullptr && *pawn) {
        pieces.emplace_back(&(*pawn)->GameObject());
    }
    return pieces;
}

Engine::Routine ShuffleBoard::Shuffle() {
    if (GameUI::current) {
        GameUI::current->canInteract = false;
        GameUI::current->OnResetValues();
    }
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    if (master == nullptr || master->GetBoard() == nullptr) {
        co_return;
    }
    // With reduced motion the next board is simply there: no sweep out and in.
    const bool calm = ComfortSettings::Current().reducedMotion;
    if (!calm) {
        for (const Brenvik::GridCoord& coord : SweepOrder(*master->GetBoard())) {
            co_await GameManager::waitFor25Ms;
            // The board can disappear during a wait, so it is checked and its pieces are looked up
            // again at each step.
            if (master->GetBoard() == nullptr) {
                co_return;
            }
            for (const Engine::Handle<Engine::GameObject>& piece : PiecesAt(*master->GetBoard(), coord)) {
                StartRoutine(OneToZero(piece));
            }
        }
        // Pieces swept last have only just begun to shrink; this pause lets them move before the
        // board is cleared.
        co_await GameManager::waitFor500Ms;
    }
    master = Brenvik::BrenvikMaster::Instance();
    if (master == nullptr) {
        co_return;
    }
    master->ClearBoard();
    master->BuildBoard();
    const Brenvik::Board* board = master->GetBoard();
    if (board == nullptr) {
        co_return;
    }
    if (calm) {
        if (GameUI::current) {
            GameUI::current->OnRestart();
        }
        co_return;
    }
    // Computed afresh, since the new board need not have the old one's shape.
    const std::vector<Brenvik::GridCoord> order = SweepOrder(*board);
    for (const Brenvik::GridCoord& coord : order) {
        for (const Engine::Handle<Engine::GameObject>& piece : PiecesAt(*board, coord)) {
            // There is no wait between building the board and this loop, so the new pieces are at
            // zero size before a frame can show them full-grown.
            piece->Transform().SetLocalScale(zero);
        }
    }
    co_await GameManager::waitFor25Ms;
    for (const Brenvik::GridCoord& coord : order) {
        // One wait per position sets the pace: a board of 30 tiles takes at least 30 × 25 = 750 ms
        // to sweep in.
        co_await GameManager::waitFor25Ms;
        if (master->GetBoard() == nullptr) {
            co_return;
        }
        for (const Engine::Handle<Engine::GameObject>& piece : PiecesAt(*master->GetBoard(), coord)) {
            StartRoutine(ZeroToOne(piece));
        }
    }
    if (GameUI::current) {
        GameUI::current->OnRestart();
    }
}

Engine::Routine ShuffleBoard::OneToZero(Engine::Handle<Engine::GameObject> tr) { return Scale(tr, one, zero, &curveOut); }

Engine::Routine ShuffleBoard::ZeroToOne(Engine::Handle<Engine::GameObject> tr) { return Scale(tr, zero, one, &curveIn); }

// Handles and vectors are taken by value because the routine outlives the loop that started it.
// The curve is only pointed to and belongs to this object, which must therefore last as long as
// the routine.
Engine::Routine ShuffleBoard::Scale(Engine::Handle<Engine::GameObject> tr, Engine::Vector3 from, Engine::Vector3 to,
                                    const Engine::AnimationCurve* curve) {
    const double start = Engine::Time::Now();
    for (double elapsed = 0.0; elapsed < duration; elapsed = Engine::Time::Now() - start) {
        if (!tr) {
            co_return;
        }
        // The clamp keeps a curve that overshoots from pushing the size beyond its two ends. Going
        // from one to zero, a curve value of 0.25 gives 1 + (0 - 1) × 0.25 = 0.75.
        const float c = std::clamp(curve->Evaluate(static_cast<float>(elapsed / duration)), 0.0f, 1.0f);
        tr->Transform().SetLocalScale(from + (to - from) * c);
        co_await Engine::NextFrame();
    }
    if (tr) {
        // The last frame inside the loop falls short of the full duration, so the end size is set
        // exactly here. A duration of zero skips the loop and comes straight to this line.
        tr->Transform().SetLocalScale(to);
    }
}

} // namespace Vellmar

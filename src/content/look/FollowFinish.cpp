/*
 * Recomputes the position from the board in each late update, so a moved finish is followed
 * without any notice.
 */
#include "content/look/FollowFinish.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "engine/scene/GameObject.h"

namespace Content {

void FollowFinish::LateUpdate() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    Brenvik::Board* board = master != nullptr ? master->GetBoard() : nullptr;
    // Until there is a board with tiles, the object stays where it was.
    if (board == nullptr || board->Tiles().Empty()) {
        return;
    }
    Engine::Vector3 at = Brenvik::Board::GridToWorld(board->FinishPos());
    at.y = _height;
    Transform().SetPosition(at);
}

} // namespace Content

#include "content/look/PondCameraFit.h"

#include "brenvik/board/Board.h"
#include "brenvik/game/BrenvikMaster.h"
#include "engine/core/Time.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

// A pointy-topped tile reaches this far from its centre across and up the screen.
constexpr float tileHalfWidth = Brenvik::Board::tileSize * 0.8660254f;
constexpr float tileHalfHeight = Brenvik::Board::tileSize;
// Room for the glow of the pads at the board's rim.
constexpr float rim = 0.25f;

} // namespace

PondCameraFit::Framing PondCameraFit::Fit(const Bounds& b, float aspect) {
    const float width = (b.maxX - b.minX) + 2.0f * (tileHalfWidth + rim);
    const float heightNeeded = (b.maxZ - b.minZ) + 2.0f * (tileHalfHeight + rim);
    const float safeAspect = std::max(aspect, 0.1f);
    const float viewHeight = std::max(heightNeeded / (1.0f - topMargin - bottomMargin),
                                      width / ((1.0f - 2.0f * sideMargin) * safeAspect));
    Framing framing;
    framing.orthographicSize = viewHeight * 0.5f;
    framing.centreX = (b.minX + b.maxX) * 0.5f;
    // The free band sits between the two bars, which are not equally tall.
    framing.centreZ = (b.minZ + b.maxZ) * 0.5f + (topMargin - bottomMargin) * 0.5f * viewHeight;
    return framing;
}

std::optional<PondCameraFit::Bounds> PondCameraFit::BoardBounds() {
    Brenvik::BrenvikMaster* master = Brenvik::BrenvikMaster::Instance();
    Brenvik::Board* board = master != nullptr ? master->GetBoard() : nullptr;
    if (board == nullptr || board->Tiles().Empty()) {
        return std::nullopt;
    }
    Bounds bounds{1e9f, -1e9f, 1e9f, -1e9f};
    for (const auto& [coord, tile] : board->Tiles()) {
        const Engine::Vector3 p = Brenvik::Board::GridToWorld(coord);
        bounds.minX = std::min(bounds.minX, p.x);
        bounds.maxX = std::max(bounds.maxX, p.x);
        bounds.minZ = std::min(bounds.minZ, p.z);
        bounds.maxZ = std::max(bounds.maxZ, p.z);
    }
    return bounds;
}

void PondCameraFit::Awake() {
    // A board of seven tiles round the origin until the level is built.
    Apply(Fit({-1.8f, 1.8f, -1.5f, 1.5f}, _camera ? _camera->Camera().Aspect() : 16.0f / 9.0f));
}

void PondCameraFit::LateUpdate() {
    if (!_camera) {
        return;
    }
    const std::optional<Bounds> bounds = BoardBounds();
    if (!bounds) {
        return;
    }
    const Framing target = Fit(*bounds, _camera->Camera().Aspect());
    if (!_shown) {
        Apply(target);
        return;
    }
    const float t = 1.0f - std::exp(-6.0f * Engine::Time::DeltaTime());
    Framing next;
    next.centreX = _shown->centreX + (target.centreX - _shown->centreX) * t;
    next.centreZ = _shown->centreZ + (target.centreZ - _shown->centreZ) * t;
    next.orthographicSize = _shown->orthographicSize + (target.orthographicSize - _shown->orthographicSize) * t;
    Apply(next);
}

void PondCameraFit::Apply(const Framing& framing) {
    Transform().SetPosition({framing.centreX, height, framing.centreZ});
    if (_camera) {
        _camera->Camera().orthographicSize = framing.orthographicSize;
    }
    // The first real framing is taken as it is; later ones are glided to.
    if (BoardBounds()) {
        _shown = framing;
    }
}

} // namespace Content

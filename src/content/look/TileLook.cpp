/*
 * Copies the tile's colour to the face and frame each frame, and shows the frame only while the
 * tile flashes red or is selected.
 */
#include "content/look/TileLook.h"

#include "brenvik/board/Tile.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"

namespace Content {

void TileLook::Apply() {
    if (!_tile) {
        return;
    }
    const Engine::Color color = _tile->Color();
    if (_face) {
        _face->settings.tint = color;
    }
    if (!_frame) {
        return;
    }
    const bool show = _tile->IsFlashingRed() || Brenvik::Tile::Selected() == _tile.Get();
    Engine::GameObject& frame = _frame->GameObject();
    if (frame.ActiveSelf() != show) {
        frame.SetActive(show);
    }
    // Alpha goes to 1 so the frame stays opaque.
    _frame->settings.tint = color.WithAlpha(1.0f);
}

} // namespace Content

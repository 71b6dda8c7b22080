#pragma once

#include "engine/core/Handle.h"
#include "brenvik/board/Tile.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// Paints the tile's hexagon in the tile's present colour (plain, selected, finish, red flash).
// The pad covers most of its tile, so the selected centre and a refused tile also show a
// frame drawn over the pad, in the same colour.
class TileLook : public Engine::Behaviour {
public:
    TileLook(Brenvik::Tile* tile, Engine::ShapeRenderer* face, Engine::ShapeRenderer* frame = nullptr)
        : _tile(tile), _face(face), _frame(frame) {}

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Engine::Handle<Brenvik::Tile> _tile;
    Engine::Handle<Engine::ShapeRenderer> _face;
    Engine::Handle<Engine::ShapeRenderer> _frame;
};

} // namespace Content

#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace Engine::UI {
class Canvas;
}

namespace Content {

// Re-arranges part of a menu whenever its canvas changes shape, so a phone held upright gets
// columns where a wide window gets rows. The arrangement gets the canvas size in canvas units.
class MenuLayout : public Engine::Behaviour {
public:
    using Arrange = std::function<void(Engine::Vector2 canvasSize)>;

    MenuLayout(Engine::UI::Canvas* canvas, Arrange arrange) : _canvas(canvas), _arrange(std::move(arrange)) {}

    static bool IsPortrait(Engine::Vector2 canvasSize) { return canvasSize.x < canvasSize.y * 1.2f; }

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Engine::Handle<Engine::UI::Canvas> _canvas;
    Arrange _arrange;
    Engine::Vector2 _applied{-1.0f, -1.0f};
};

} // namespace Content

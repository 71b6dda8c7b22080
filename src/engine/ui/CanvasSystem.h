#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vector2.h"

namespace Engine {
class RenderBackend;
class RenderSystem;
class Renderer;
} // namespace Engine

namespace Engine::UI {

// Draws the canvases of the running scenes in the render system's overlay pass (after the
// world cameras) and tells the UI how large the screen is. One at a time, reachable through
// Current() while it lives; attached to a render system the screen follows the back end's
// output size, otherwise (tests, tools) it is whatever SetScreenSize said.
class CanvasSystem {
public:
    CanvasSystem();
    ~CanvasSystem();
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    static CanvasSystem* Current();
    // The current system's screen, or 1280 x 720 without one.
    static Vector2 ScreenSize();

    void AttachTo(RenderSystem& renderSystem);
    void SetScreenSize(Vector2 pixels);
    Vector2 Screen() const;

    // Every root canvas in drawing order, into the open pass.
    static void DrawAll(Renderer& renderer);

private:
    Subscription overlay;
    const RenderBackend* backend = nullptr;
    Vector2 screen{1280.0f, 720.0f};
};

} // namespace Engine::UI

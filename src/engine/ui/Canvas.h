#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasItem.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {
class SceneCamera;
}

namespace Engine::UI {

// The root of a tree of UI elements, drawn after the world cameras. Its rectangle is the whole
// screen (or the whole view of its camera) divided by the scale factor of a CanvasScaler on the
// same object; its own anchors and sizes are ignored.
//
// Canvases are drawn in increasing sortingOrder, those following a camera before the overlays,
// ties in hierarchy order; so the last drawn is the topmost for pointer hits. A canvas inside
// another canvas is part of it (it draws with its parent in hierarchy order).
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // For ScreenSpaceCamera: the canvas covers this camera's view; without one it covers the screen.
    Handle<SceneCamera> worldCamera;
    int sortingOrder = 0;

    // A new active object with a canvas and its rectangle, at the scene's root or under parent.
    static Canvas& Create(std::string name, Engine::Transform* parent = nullptr);

    // The pixels the canvas covers, and the pixels per canvas unit.
    Vector2 PixelSize() const;
    float ScaleFactor() const;
    // The canvas rectangle in canvas units (from 0, 0).
    Vector2 Size() const;
    RectTransform::Frame RootFrame() const;

    // True when no canvas above it takes it in.
    bool IsRootCanvas() const;

    // Everything this canvas draws, in drawing order (the topmost last), with what its groups
    // and masks make of each.
    void Collect(std::vector<CanvasItem>& items) const;

    // The live root canvases of the running scenes, in drawing order.
    static std::vector<Canvas*> RootCanvases();

protected:
    void Awake() override;
};

} // namespace Engine::UI

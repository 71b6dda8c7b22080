#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasItem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Renderer;
struct DrawSettings;
} // namespace Engine

namespace Engine::UI {

// A UI element that draws inside its rectangle: an image or a text. Its colour is its own;
// tint belongs to whoever drives its looks (a button), and the groups above add their opacity,
// so what is drawn is color * tint with alpha times the groups' alpha.
//
// A graphic with raycastTarget is what the pointer hits; the hit then goes up the hierarchy to
// the first object that handles it (a button under its picture and label).
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;

    // Its layout rectangle (added with the graphic when the object had none).
    RectTransform& Layout() { return RectTransform::Of(GameObject()); }

    // The colour drawn, for the opacity of the groups above.
    Color DrawnColor(float groupAlpha) const;

    virtual void Draw(Renderer& renderer, const CanvasItem& item) = 0;

protected:
    // Draw settings for one element: the canvas's clip and the pass's call order.
    static DrawSettings SettingsFor(const CanvasItem& item);

    void Awake() override;
};

} // namespace Engine::UI

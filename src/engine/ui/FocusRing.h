#pragma once

#include "engine/math/Color.h"
#include "engine/ui/CanvasItem.h"

#include <vector>

namespace Engine {
class Renderer;
}

namespace Engine::UI {

// The ring around the focused button while the focus came from the keys or a pad: a light
// line inside a dark one, a little outside the button's edge, so it reads on pale and dark
// backgrounds alike and never hides the button's own look. Drawn by the canvas system right
// after the canvas the button is on, over that canvas and under anything above it.
class FocusRing {
public:
    static constexpr Color Light{1.0f, 0.96f, 0.62f, 1.0f};
    static constexpr Color Dark{0.04f, 0.06f, 0.10f, 1.0f};
    // In canvas units; scaled like the button.
    static constexpr float Gap = 5.0f;
    static constexpr float LightWidth = 4.0f;
    static constexpr float DarkWidth = 3.0f;

    // The item of the focused button among a canvas's items, when the ring is to be shown.
    static const CanvasItem* Find(const std::vector<CanvasItem>& items);
    static void Draw(Renderer& renderer, const CanvasItem& item);
};

} // namespace Engine::UI

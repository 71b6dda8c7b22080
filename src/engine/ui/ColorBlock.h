#pragma once

#include "engine/math/Color.h"

namespace Engine::UI {

// A button's tint in each of its states, multiplied into its picture's colour.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.92f, 0.92f, 0.92f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    // Brightens (above 1) or dims every state at once.
    float colorMultiplier = 1.0f;
};

} // namespace Engine::UI

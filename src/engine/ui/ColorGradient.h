#pragma once

#include "engine/math/Color.h"

namespace Engine::UI {

// A vertical colour gradient preset for texts and fills: top colour down to bottom colour,
// multiplied with the element's own colour.
struct ColorGradient {
    Color top = Color::White();
    Color bottom = Color::White();
};

} // namespace Engine::UI

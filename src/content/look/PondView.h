#pragma once

#include "engine/math/Vector3.h"

namespace Content {

// What the main camera sees of the water plane: its centre and half extents in world units
// (x across the screen, z up the screen). An orthographic camera looking straight down.
struct PondView {
    Engine::Vector3 centre;
    float halfWidth = 8.9f;
    float halfHeight = 5.0f;

    // The main camera's view now; the default view when there is no camera.
    static PondView Current();
    // The world point at a fraction of the view (0, 0 bottom-left; 1, 1 top-right) on y = 0.
    Engine::Vector3 At(float u, float v) const;
};

} // namespace Content

#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A half line in world space; the direction has unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    // Distance along the ray to the plane y = height, or a negative value when it never gets there.
    constexpr float DistanceToHorizontalPlane(float height) const {
        if (direction.y > -1e-7f && direction.y < 1e-7f) {
            return -1.0f;
        }
        return (height - origin.y) / direction.y;
    }
};

} // namespace Engine

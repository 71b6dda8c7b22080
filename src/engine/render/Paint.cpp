/*
 * Finds how far a point lies along the paint's gradient, holds that to 0 to 1 and blends from and
 * to by it.
 */
#include "engine/render/Paint.h"

#include <algorithm>

namespace Engine {

Color Paint::At(Vector2 p) const {
    switch (kind) {
    case Kind::Solid:
        return from;
    case Kind::Linear: {
        const Vector2 axis = end - start;
        const float length2 = axis.SqrMagnitude();
        // With start and end in one place the division would be by zero, so t stays 0.
        const float t = length2 > 0.0f ? Vector2::Dot(p - start, axis) / length2 : 0.0f;
        return Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
    }
    case Kind::Radial: {
        const float radius = Vector2::Distance(start, end);
        const float t = radius > 0.0f ? Vector2::Distance(p, start) / radius : 0.0f;
        return Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
    }
    }
    return from;
}

} // namespace Engine

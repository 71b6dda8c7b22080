#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

// How a shape is coloured, evaluated per vertex in the shape's own coordinates: one colour,
// a linear gradient from start to end, or a radial gradient from a centre out to a radius.
struct Paint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    Color from = Color::White();
    Color to = Color::White();
    Vector2 start;
    Vector2 end;

    static Paint Solid(Color color) { return {Kind::Solid, color, color, {}, {}}; }
    static Paint Linear(Vector2 startPoint, Color startColor, Vector2 endPoint, Color endColor) {
        return {Kind::Linear, startColor, endColor, startPoint, endPoint};
    }
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
        return {Kind::Radial, inner, outer, centre, centre + Vector2{radius, 0.0f}};
    }

    Color At(Vector2 p) const;
    Paint Tinted(Color tint) const {
        Paint copy = *this;
        copy.from = from * tint;
        copy.to = to * tint;
        return copy;
    }
};

} // namespace Engine

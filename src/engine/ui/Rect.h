#pragma once

#include "engine/math/Vector2.h"

#include <algorithm>

namespace Engine::UI {

// An axis-aligned rectangle: x, y of its bottom-left corner, width and height (y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}

    // Corners in any order; the result always has a non-negative size.
    static constexpr Rect FromMinMax(Vector2 a, Vector2 b) {
        const float left = std::min(a.x, b.x);
        const float bottom = std::min(a.y, b.y);
        return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
    }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside, so two touching buttons share their border pixel row.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    // The overlap, or an empty rectangle at the first's corner when there is none.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        const float left = std::max(a.x, b.x);
        const float bottom = std::max(a.y, b.y);
        const float right = std::min(a.x + a.width, b.x + b.width);
        const float top = std::min(a.y + a.height, b.y + b.height);
        if (right < left || top < bottom) {
            return {a.x, a.y, 0.0f, 0.0f};
        }
        return {left, bottom, right - left, top - bottom};
    }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine::UI

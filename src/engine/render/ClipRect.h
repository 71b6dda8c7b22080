#pragma once

namespace Engine {

// A rectangle of the target, in pixels from its bottom-left corner, outside which nothing is
// drawn (scroll areas, masks).
struct ClipRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const ClipRect&) const = default;
};

} // namespace Engine

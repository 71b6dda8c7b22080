#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Engine {

// One finger on the screen as seen in the current frame. Positions in pixels, origin
// bottom-left; delta is the movement within this frame.
struct Touch {
    std::int64_t id = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine

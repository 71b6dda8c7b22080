#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

// One corner of a drawn triangle: a screen position in pixels (origin bottom-left, y up),
// a colour with straight alpha and a texture coordinate (origin top-left, as pictures are stored).
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

} // namespace Engine

#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

namespace Engine::UI {

// What a pointer event tells its handler, in screen pixels (origin bottom-left, y up).
struct PointerEventData {
    Vector2 position;
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the current press began
    Vector2 scroll;         // the wheel, for scroll events
    // The object the pointer is over (the hit, not the handler), and the one that took the press.
    Handle<Engine::GameObject> pointerEnter;
    Handle<Engine::GameObject> pointerPress;
    bool dragging = false;
};

} // namespace Engine::UI

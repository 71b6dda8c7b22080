#pragma once

#include "engine/math/Vector2.h"

namespace Engine {
class Image;
}

namespace Engine::UI {

// The platform's side of the system cursor (SdlCursor on the desktop).
class CursorBackend {
public:
    virtual ~CursorBackend() = default;
    // hotSpot: the pixel of the picture that points, from its top-left corner, y down.
    virtual void SetPicture(const Engine::Image& picture, Vector2 hotSpot) = 0;
    virtual void SetDefault() = 0;
};

} // namespace Engine::UI

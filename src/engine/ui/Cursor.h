#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/CursorBackend.h"
#include "engine/ui/CursorMode.h"

#include <memory>

namespace Engine {
class Texture;
}

namespace Engine::UI {

// The system mouse cursor. A picture with a hot spot replaces the arrow; no picture brings the
// platform's default back. Without a back end (tests, headless runs) only the state is kept, so
// what was asked can still be read.
class Cursor {
public:
    // hotSpot: the pointing pixel, from the picture's top-left corner, y down (as cursor
    // pictures are drawn). A null picture restores the default.
    static void SetCursor(const std::shared_ptr<Texture>& picture, Vector2 hotSpot = {},
                          CursorMode mode = CursorMode::Auto);
    static void SetDefault() { SetCursor(nullptr); }

    static std::shared_ptr<Texture> Picture();
    static Vector2 HotSpot();
    static CursorMode Mode();
    static bool IsDefault() { return Picture() == nullptr; }

    // Installs the platform's back end (null: none); the current cursor is applied to it.
    static void SetBackend(std::unique_ptr<CursorBackend> backend);
};

} // namespace Engine::UI

#pragma once

#include "engine/ui/CursorBackend.h"

struct SDL_Cursor;

namespace Engine {

// The system cursor through SDL: colour cursors made from the game's pictures. The video
// subsystem must be running while it is installed.
class SdlCursor final : public UI::CursorBackend {
public:
    SdlCursor() = default;
    ~SdlCursor() override;
    SdlCursor(const SdlCursor&) = delete;
    SdlCursor& operator=(const SdlCursor&) = delete;

    void SetPicture(const Image& picture, Vector2 hotSpot) override;
    void SetDefault() override;

private:
    void Release();

    SDL_Cursor* cursor = nullptr;
};

} // namespace Engine

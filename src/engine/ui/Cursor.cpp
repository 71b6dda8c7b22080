/*
 * Keeps the requested cursor in one shared state and passes it to the platform's back end. Setting
 * a cursor and installing a back end both end in Apply, so the two may come in either order.
 */
#include "engine/ui/Cursor.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace Engine::UI {

namespace {

struct CursorState {
    std::shared_ptr<Texture> picture;
    Vector2 hotSpot;
    CursorMode mode = CursorMode::Auto;
    std::unique_ptr<CursorBackend> backend;
};

CursorState& State() {
    static CursorState state;
    return state;
}

void Apply(CursorState& state) {
    if (!state.backend) {
        return;
    }
    // Has to return before the clamps below, whose upper bound would be -1 for a width of 0.
    if (!state.picture || state.picture->Pixels().Empty()) {
        state.backend->SetDefault();
        return;
    }
    const Engine::Image& pixels = state.picture->Pixels();
    // A hot spot off the picture would point nowhere; keep it on its edge.
    const Vector2 hot{std::clamp(state.hotSpot.x, 0.0f, static_cast<float>(pixels.Width() - 1)),
                      std::clamp(state.hotSpot.y, 0.0f, static_cast<float>(pixels.Height() - 1))};
    state.backend->SetPicture(pixels, hot);
}

} // namespace

void Cursor::SetCursor(const std::shared_ptr<Texture>& picture, Vector2 hotSpot, CursorMode mode) {
    CursorState& state = State();
    state.picture = picture;
    state.hotSpot = hotSpot;
    // The mode is only recorded for Mode(); Apply does not read it.
    state.mode = mode;
    Apply(state);
}

std::shared_ptr<Texture> Cursor::Picture() { return State().picture; }

Vector2 Cursor::HotSpot() { return State().hotSpot; }

CursorMode Cursor::Mode() { return State().mode; }

void Cursor::SetBackend(std::unique_ptr<CursorBackend> backend) {
    CursorState& state = State();
    // The outgoing back end puts the default cursor back before it is destroyed.
    if (state.backend) {
        state.backend->SetDefault();
    }
    state.backend = std::move(backend);
    Apply(state);
}

} // namespace Engine::UI

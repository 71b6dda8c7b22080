/*
 * Gathers movement, scrolling and button changes during a frame; BeginFrame clears the sums but
 * keeps the position.
 */
#include "engine/input/Mouse.h"

namespace Engine {

void Mouse::BeginFrame() {
    delta = {};
    scroll = {};
    for (ButtonState& b : buttons) {
        b.BeginFrame();
    }
}

void Mouse::MoveTo(Vector2 at) {
    // Must read position before it changes: x going from 10 to 15 to 12 sums to 2.
    delta += at - position;
    position = at;
}

void Mouse::Press(MouseButton b, Vector2 at) {
    MoveTo(at);
    buttons[static_cast<int>(b)].Press();
}

void Mouse::Release(MouseButton b, Vector2 at) {
    MoveTo(at);
    buttons[static_cast<int>(b)].Release();
}

void Mouse::ReleaseAll() {
    for (ButtonState& b : buttons) {
        b.Release();
    }
}

} // namespace Engine

/*
 * Answers questions that span several keys and applies frame resets and releases to the whole key
 * array.
 */
#include "engine/input/Keyboard.h"

namespace Engine {

bool Keyboard::AnyKeyPressedThisFrame() const {
    for (const ButtonState& k : keys) {
        if (k.WasPressedThisFrame()) {
            return true;
        }
    }
    return false;
}

bool Keyboard::AltEnterPressedThisFrame() const {
    return WasPressedThisFrame(Key::Enter) && (IsPressed(Key::LeftAlt) || IsPressed(Key::RightAlt));
}

void Keyboard::BeginFrame() {
    for (ButtonState& k : keys) {
        k.BeginFrame();
    }
}

void Keyboard::ReleaseAll() {
    for (ButtonState& k : keys) {
        // Keys that are already up ignore this, so just the held ones gain a release this frame.
        k.Release();
    }
}

} // namespace Engine

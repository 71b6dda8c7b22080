/*
 * Keeps the state of every key, plus Ctrl and Shift flags that outlast the keys themselves until
 * the next BeginFrame.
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

bool Keyboard::CtrlHeld() const { return ctrlInChord || Down(Key::LeftCtrl, Key::RightCtrl); }

bool Keyboard::ShiftHeld() const { return shiftInChord || Down(Key::LeftShift, Key::RightShift); }

void Keyboard::Press(Key key) {
    const bool modifier = key == Key::LeftCtrl || key == Key::RightCtrl || key == Key::LeftShift || key == Key::RightShift;
    if (!modifier) {
        // Latched per frame: after Ctrl down, Z down, Ctrl up in one frame, CtrlHeld is still
        // true. The old value is kept so a later key without Ctrl does not clear it.
        ctrlInChord = ctrlInChord || Down(Key::LeftCtrl, Key::RightCtrl);
        shiftInChord = shiftInChord || Down(Key::LeftShift, Key::RightShift);
    }
    keys[static_cast<std::size_t>(key)].Press();
}

void Keyboard::BeginFrame() {
    for (ButtonState& k : keys) {
        k.BeginFrame();
    }
    ctrlInChord = false;
    shiftInChord = false;
    typed.clear();
}

// Only keys that were down report a release; chord flags and typed text stay until BeginFrame.
void Keyboard::ReleaseAll() {
    for (ButtonState& k : keys) {
        k.Release();
    }
}

} // namespace Engine

/*
 * Merges the input of several pads into one set of buttons and one stick, and turns the stick's
 * position into four direction buttons. BeginFrame clears the per-frame flags and must run before
 * the frame's presses and moves are applied. Pad ids only decide when the last pad is gone;
 * buttons and stick are shared by all pads.
 */
#include "engine/input/Gamepad.h"

namespace Engine {

namespace {

GamepadButton DpadOf(Gamepad::Direction d) {
    switch (d) {
    case Gamepad::Direction::Up: return GamepadButton::DpadUp;
    case Gamepad::Direction::Down: return GamepadButton::DpadDown;
    case Gamepad::Direction::Left: return GamepadButton::DpadLeft;
    case Gamepad::Direction::Right: return GamepadButton::DpadRight;
    }
    return GamepadButton::DpadUp;
}

// Between the two thresholds the state is left alone: a stick rising to 0.6 presses, falling to
// 0.4 stays held, and at 0.2 releases.
void Follow(ButtonState& state, float amount) {
    if (amount >= Gamepad::StickPress) {
        state.Press();
    } else if (amount < Gamepad::StickRelease) {
        state.Release();
    }
}

} // namespace

bool Gamepad::DirectionPressedThisFrame(Direction d) const {
    return WasPressedThisFrame(DpadOf(d)) || Stick(d).WasPressedThisFrame();
}

bool Gamepad::AnyPressedThisFrame() const {
    for (const ButtonState& b : buttons) {
        if (b.WasPressedThisFrame()) {
            return true;
        }
    }
    for (const ButtonState& s : stick) {
        if (s.WasPressedThisFrame()) {
            return true;
        }
    }
    return false;
}

void Gamepad::BeginFrame() {
    for (ButtonState& b : buttons) {
        b.BeginFrame();
    }
    for (ButtonState& s : stick) {
        s.BeginFrame();
    }
}

void Gamepad::Remove(std::int64_t pad) {
    pads.erase(pad);
    if (pads.empty()) {
        // The last pad went away in a hand's grip: nothing it held stays held.
        ReleaseAll();
    }
}

void Gamepad::Press(std::int64_t pad, GamepadButton b) {
    pads.insert(pad);
    buttons[static_cast<std::size_t>(b)].Press();
}

void Gamepad::MoveStick(Vector2 at) {
    stickPosition = at;
    Follow(stick[static_cast<std::size_t>(Direction::Up)], at.y);
    // Down is the negated y: a stick at y = -0.8 gives 0.8 here and presses Down, while Up gets
    // -0.8 and is released.
    Follow(stick[static_cast<std::size_t>(Direction::Down)], -at.y);
    Follow(stick[static_cast<std::size_t>(Direction::Left)], -at.x);
    Follow(stick[static_cast<std::size_t>(Direction::Right)], at.x);
}

void Gamepad::ReleaseAll() {
    for (ButtonState& b : buttons) {
        b.Release();
    }
    MoveStick({});
}

} // namespace Engine

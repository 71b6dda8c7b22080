/*
 * Turns queued device events into one state per frame. Refresh clears the last frame's presses and
 * releases, applies the queue in arrival order, then lets the touchscreen settle its phases before
 * the pointer follows it. Apply routes each event to its device and notes which source was pressed
 * last. With touch simulation on, it also hands the event to Simulate.
 */
#include "engine/input/InputDevices.h"

namespace Engine {

std::span<const Touch> InputDevices::ActiveTouches() const {
    // The touchscreen tracks fingers either way; the switch only hides them here. The span views
    // the touchscreen's own list, so take it again after each Refresh.
    if (!extendedTouchTracking) {
        return {};
    }
    return touchscreen.Touches();
}

bool InputDevices::BackPressedThisFrame() const {
    const bool escape = facts.keyboardPresent && keyboard.WasPressedThisFrame(Key::Escape);
    return escape || (gamepad.Connected() && gamepad.WasPressedThisFrame(GamepadButton::B));
}

void InputDevices::Refresh() {
    mouse.BeginFrame();
    keyboard.BeginFrame();
    gamepad.BeginFrame();
    touchscreen.BeginFrame();
    // Swapped out first: a listener may queue while we apply, and that belongs to the next frame.
    applying.swap(queued);
    for (const InputDeviceEvent& event : applying) {
        Apply(event);
    }
    // Must be empty before the next swap, or these events would return to the queue and be applied
    // again.
    applying.clear();
    touchscreen.EndFrame();
    pointer.EndFrame(mouse, touchscreen);
}

void InputDevices::Apply(const InputDeviceEvent& e) {
    using Kind = InputDeviceEvent::Kind;
    switch (e.kind) {
    case Kind::MouseMove:
        mouse.MoveTo(e.position);
        // Pen input arrives as mouse events too, so the device comes from the event rather than
        // being fixed to Mouse.
        pointer.Use(e.device);
        break;
    case Kind::MouseDown:
        mouse.Press(e.button, e.position);
        pointer.Use(e.device);
        lastPressed = Source::Pointer;
        break;
    case Kind::MouseUp:
        mouse.Release(e.button, e.position);
        break;
    case Kind::MouseWheel:
        mouse.AddScroll(e.wheel);
        break;
    case Kind::KeyDown:
        keyboard.Press(e.key);
        lastPressed = Source::Keyboard;
        break;
    case Kind::KeyUp:
        keyboard.Release(e.key);
        break;
    case Kind::Text:
        keyboard.Type(e.text);
        break;
    case Kind::TouchDown:
        touchscreen.Down(e.touchId, e.position);
        pointer.Use(PointerType::Touch);
        lastPressed = Source::Pointer;
        break;
    case Kind::TouchMove:
        touchscreen.Move(e.touchId, e.position);
        break;
    case Kind::TouchUp:
        touchscreen.Up(e.touchId, e.position);
        break;
    case Kind::TouchCancel:
        touchscreen.Cancel(e.touchId);
        break;
    case Kind::PadAdded:
        gamepad.Add(e.pad);
        break;
    case Kind::PadRemoved:
        gamepad.Remove(e.pad);
        break;
    case Kind::PadDown:
        gamepad.Press(e.pad, e.padButton);
        lastPressed = Source::Gamepad;
        break;
    case Kind::PadUp:
        gamepad.Release(e.padButton);
        break;
    case Kind::PadStick:
        // MoveStick takes no pad id, so the pad is registered here; the ids are a set, so
        // repeating this for a known pad changes nothing.
        gamepad.Add(e.pad);
        gamepad.MoveStick(e.position);
        break;
    case Kind::FocusLost:
        mouse.ReleaseAll();
        keyboard.ReleaseAll();
        gamepad.ReleaseAll();
        touchscreen.CancelAll();
        break;
    }
    if (touchSimulation) {
        Simulate(e);
    }
}

void InputDevices::Simulate(const InputDeviceEvent& e) {
    using Kind = InputDeviceEvent::Kind;
    // Only the left button acts as a finger. Moves carry no meaningful button, so the test is
    // limited to presses and releases.
    if (e.button != MouseButton::Left && (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp)) {
        return;
    }
    switch (e.kind) {
    case Kind::MouseDown:
        touchscreen.Down(SimulatedTouchId, e.position);
        break;
    case Kind::MouseMove:
        touchscreen.Move(SimulatedTouchId, e.position);
        break;
    case Kind::MouseUp:
        touchscreen.Up(SimulatedTouchId, e.position);
        break;
    default:
        break;
    }
}

} // namespace Engine

#pragma once

#include "engine/input/DeviceFacts.h"
#include "engine/input/InputDeviceEvent.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Pointer.h"
#include "engine/input/Touchscreen.h"

#include <span>
#include <vector>

namespace Engine {

// All input devices and the platform's input switches. Events are queued as they come and
// applied together by Refresh, once per frame, so every reader in a frame sees the same state
// and "this frame" means the same thing to all of them.
class InputDevices {
public:
    // The finger id given to mouse and pen input while touch simulation is on.
    static constexpr std::int64_t SimulatedTouchId = -1;

    // What the player pressed last: a screen can speak of the device in hand from its first
    // frame, not only once something is pressed on it.
    enum class Source { None, Pointer, Keyboard, Gamepad };

    void Queue(const InputDeviceEvent& event) { queued.push_back(event); }
    void Refresh();

    // Null when the device is not present.
    const Mouse* CurrentMouse() const { return facts.mousePresent ? &mouse : nullptr; }
    const Keyboard* CurrentKeyboard() const { return facts.keyboardPresent ? &keyboard : nullptr; }
    // Null while no game controller is connected.
    const Gamepad* CurrentGamepad() const { return gamepad.Connected() ? &gamepad : nullptr; }
    // Escape or the pad's B: "back" for menus and pop-ups.
    bool BackPressedThisFrame() const;
    const Pointer& CurrentPointer() const { return pointer; }
    const Touchscreen& GetTouchscreen() const { return touchscreen; }
    // The touches of this frame; empty while extended touch tracking is off.
    std::span<const Touch> ActiveTouches() const;

    Source LastPressed() const { return lastPressed; }

    const DeviceFacts& Facts() const { return facts; }
    void SetFacts(DeviceFacts value) { facts = std::move(value); }

    // Mouse and pen input also appear as a touch (id SimulatedTouchId); the mouse itself still
    // reports too, so a reader of both sees one click twice.
    void SetTouchSimulation(bool on) { touchSimulation = on; }
    bool TouchSimulation() const { return touchSimulation; }
    // Makes the list of active touches available.
    void SetExtendedTouchTracking(bool on) { extendedTouchTracking = on; }
    bool ExtendedTouchTracking() const { return extendedTouchTracking; }
    // The legacy switch: kept and reported for code that asks; the active touch list always
    // carries every finger.
    void SetMultiTouchEnabled(bool on) { multiTouchEnabled = on; }
    bool MultiTouchEnabled() const { return multiTouchEnabled; }

private:
    void Apply(const InputDeviceEvent& event);
    void Simulate(const InputDeviceEvent& event);

    std::vector<InputDeviceEvent> queued;
    std::vector<InputDeviceEvent> applying;
    Mouse mouse;
    Keyboard keyboard;
    Gamepad gamepad;
    Touchscreen touchscreen;
    Pointer pointer;
    DeviceFacts facts;
    Source lastPressed = Source::None;
    bool touchSimulation = false;
    bool extendedTouchTracking = false;
    bool multiTouchEnabled = true;
};

} // namespace Engine

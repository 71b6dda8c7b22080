#pragma once

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"
#include "engine/input/PointerType.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Engine {

// One thing a device did, in the engine's terms: positions in pixels, origin bottom-left.
// The SDL layer, the scripted input player and tests all speak this, so they feed the devices
// the same way.
struct InputDeviceEvent {
    enum class Kind {
        MouseMove, MouseDown, MouseUp, MouseWheel,
        KeyDown, KeyUp,
        TouchDown, TouchMove, TouchUp, TouchCancel,
        // A game controller: pad is its id, position the left stick (x right, y up, -1..1).
        PadAdded, PadRemoved, PadDown, PadUp, PadStick,
        // The window lost focus: whatever is held is let go and touches are cancelled.
        FocusLost,
        // Text typed, in UTF-8, as the keyboard layout and any input method made it.
        Text
    };

    Kind kind = Kind::MouseMove;
    Vector2 position;
    Vector2 wheel;
    MouseButton button = MouseButton::Left;
    Key key = Key::Space;
    std::int64_t touchId = 0;
    PointerType device = PointerType::Mouse;
    GamepadButton padButton = GamepadButton::A;
    std::int64_t pad = 0;
    std::string text;

    static InputDeviceEvent MouseMove(Vector2 at) { return Make(Kind::MouseMove, at); }
    static InputDeviceEvent MouseDown(MouseButton b, Vector2 at) { return WithButton(Kind::MouseDown, b, at); }
    static InputDeviceEvent MouseUp(MouseButton b, Vector2 at) { return WithButton(Kind::MouseUp, b, at); }
    static InputDeviceEvent MouseWheel(Vector2 amount) {
        InputDeviceEvent e = Make(Kind::MouseWheel, {});
        e.wheel = amount;
        return e;
    }
    static InputDeviceEvent KeyDown(Key k) { return WithKey(Kind::KeyDown, k); }
    static InputDeviceEvent KeyUp(Key k) { return WithKey(Kind::KeyUp, k); }
    static InputDeviceEvent TouchDown(std::int64_t id, Vector2 at) { return WithTouch(Kind::TouchDown, id, at); }
    static InputDeviceEvent TouchMove(std::int64_t id, Vector2 at) { return WithTouch(Kind::TouchMove, id, at); }
    static InputDeviceEvent TouchUp(std::int64_t id, Vector2 at) { return WithTouch(Kind::TouchUp, id, at); }
    static InputDeviceEvent TouchCancel(std::int64_t id) { return WithTouch(Kind::TouchCancel, id, {}); }
    static InputDeviceEvent PadAdded(std::int64_t id) { return WithPad(Kind::PadAdded, id); }
    static InputDeviceEvent PadRemoved(std::int64_t id) { return WithPad(Kind::PadRemoved, id); }
    static InputDeviceEvent PadDown(std::int64_t id, GamepadButton b) { return WithPadButton(Kind::PadDown, id, b); }
    static InputDeviceEvent PadUp(std::int64_t id, GamepadButton b) { return WithPadButton(Kind::PadUp, id, b); }
    static InputDeviceEvent PadStick(std::int64_t id, Vector2 at) {
        InputDeviceEvent e = WithPad(Kind::PadStick, id);
        e.position = at;
        return e;
    }
    bool IsPad() const {
        return kind == Kind::PadAdded || kind == Kind::PadRemoved || kind == Kind::PadDown || kind == Kind::PadUp ||
               kind == Kind::PadStick;
    }
    static InputDeviceEvent FocusLost() { return Make(Kind::FocusLost, {}); }
    static InputDeviceEvent Typed(std::string typed) {
        InputDeviceEvent e = Make(Kind::Text, {});
        e.text = std::move(typed);
        return e;
    }

private:
    static InputDeviceEvent Make(Kind kind, Vector2 at) {
        InputDeviceEvent e;
        e.kind = kind;
        e.position = at;
        return e;
    }
    static InputDeviceEvent WithButton(Kind kind, MouseButton b, Vector2 at) {
        InputDeviceEvent e = Make(kind, at);
        e.button = b;
        return e;
    }
    static InputDeviceEvent WithKey(Kind kind, Key k) {
        InputDeviceEvent e = Make(kind, {});
        e.key = k;
        return e;
    }
    static InputDeviceEvent WithPad(Kind kind, std::int64_t id) {
        InputDeviceEvent e = Make(kind, {});
        e.pad = id;
        return e;
    }
    static InputDeviceEvent WithPadButton(Kind kind, std::int64_t id, GamepadButton b) {
        InputDeviceEvent e = WithPad(kind, id);
        e.padButton = b;
        return e;
    }
    static InputDeviceEvent WithTouch(Kind kind, std::int64_t id, Vector2 at) {
        InputDeviceEvent e = Make(kind, at);
        e.touchId = id;
        e.device = PointerType::Touch;
        return e;
    }
};

} // namespace Engine

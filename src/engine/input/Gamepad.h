#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/GamepadButton.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <set>

namespace Engine {

// Every connected game controller seen as one: couch play has one player, and whichever pad
// is in the hand should answer. The left stick also reads as four direction buttons, pressed
// when it is pushed well over and released once it is nearly back, so a resting stick that
// wobbles around the threshold does not repeat a move.
class Gamepad {
public:
    enum class Direction { Up, Down, Left, Right };

    static constexpr float StickPress = 0.5f;
    static constexpr float StickRelease = 0.3f;

    const ButtonState& operator[](GamepadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    bool IsPressed(GamepadButton b) const { return (*this)[b].IsPressed(); }
    bool WasPressedThisFrame(GamepadButton b) const { return (*this)[b].WasPressedThisFrame(); }
    // The stick pushed over in that direction, x right and y up, each -1..1.
    const ButtonState& Stick(Direction d) const { return stick[static_cast<std::size_t>(d)]; }
    Vector2 StickPosition() const { return stickPosition; }
    // The d-pad or the stick went that way this frame.
    bool DirectionPressedThisFrame(Direction d) const;
    bool AnyPressedThisFrame() const;

    bool Connected() const { return !pads.empty(); }
    std::size_t PadCount() const { return pads.size(); }

    void BeginFrame();
    void Add(std::int64_t pad) { pads.insert(pad); }
    void Remove(std::int64_t pad);
    // A pad that presses or moves its stick is there, even if its arrival was missed.
    void Press(std::int64_t pad, GamepadButton b);
    void Release(GamepadButton b) { buttons[static_cast<std::size_t>(b)].Release(); }
    void MoveStick(Vector2 at);
    void ReleaseAll();

private:
    std::array<ButtonState, GamepadButtonCount> buttons{};
    std::array<ButtonState, 4> stick{};
    Vector2 stickPosition;
    std::set<std::int64_t> pads;
};

} // namespace Engine

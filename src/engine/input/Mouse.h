/*
 * Holds the mouse state for one frame: where it is, how far it moved and scrolled, and its three
 * buttons. BeginFrame must come before the frame's events, as it clears the sums they add to.
 */
#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/MouseButton.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Position in pixels, origin bottom-left, y up; delta and wheel are this frame's sums.
class Mouse {
public:
    Vector2 Position() const { return position; }
    Vector2 Delta() const { return delta; }
    Vector2 Scroll() const { return scroll; }
    const ButtonState& Button(MouseButton b) const { return buttons[static_cast<int>(b)]; }
    const ButtonState& LeftButton() const { return Button(MouseButton::Left); }
    const ButtonState& RightButton() const { return Button(MouseButton::Right); }

    void BeginFrame();
    void MoveTo(Vector2 at);
    void Press(MouseButton b, Vector2 at);
    void Release(MouseButton b, Vector2 at);
    void AddScroll(Vector2 amount) { scroll += amount; }
    void ReleaseAll();

private:
    Vector2 position;
    Vector2 delta;
    Vector2 scroll;
    // Indexed by MouseButton's value, so a fourth button needs a larger array.
    ButtonState buttons[3];
};

} // namespace Engine

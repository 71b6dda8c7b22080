#pragma once

namespace Engine {

// One key or button over a frame. A press and a release within the same frame are both
// reported (pressed and released this frame, not held), so a quick click is never lost.
class ButtonState {
public:
    void Press() {
        if (!down) {
            down = true;
            pressedThisFrame = true;
        }
    }
    void Release() {
        if (down) {
            down = false;
            releasedThisFrame = true;
        }
    }
    void BeginFrame() {
        pressedThisFrame = false;
        releasedThisFrame = false;
    }
    void Set(bool held, bool pressed, bool released) {
        down = held;
        pressedThisFrame = pressed;
        releasedThisFrame = released;
    }

    bool IsPressed() const { return down; }
    bool WasPressedThisFrame() const { return pressedThisFrame; }
    bool WasReleasedThisFrame() const { return releasedThisFrame; }

private:
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

} // namespace Engine

#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace Engine {

class Keyboard {
public:
    const ButtonState& operator[](Key key) const { return keys[static_cast<std::size_t>(key)]; }
    bool IsPressed(Key key) const { return (*this)[key].IsPressed(); }
    bool WasPressedThisFrame(Key key) const { return (*this)[key].WasPressedThisFrame(); }
    bool WasReleasedThisFrame(Key key) const { return (*this)[key].WasReleasedThisFrame(); }
    bool AnyKeyPressedThisFrame() const;
    // Enter pressed this frame while either Alt is held: the usual fullscreen toggle, like F11.
    bool AltEnterPressedThisFrame() const;
    // Either Ctrl (Shift) is held now, or was held when another key went down this frame: a
    // chord typed within one frame (a fast hand, a tool that types it) keeps its modifiers
    // even when they come up before its key does.
    bool CtrlHeld() const;
    bool ShiftHeld() const;

    // The text typed this frame, in UTF-8.
    const std::string& Typed() const { return typed; }
    void Type(const std::string& text) { typed += text; }

    void BeginFrame();
    void Press(Key key);
    void Release(Key key) { keys[static_cast<std::size_t>(key)].Release(); }
    void ReleaseAll();

private:
    bool Down(Key a, Key b) const { return IsPressed(a) || IsPressed(b); }

    std::array<ButtonState, KeyCount> keys{};
    bool ctrlInChord = false;
    bool shiftInChord = false;
    std::string typed;
};

} // namespace Engine

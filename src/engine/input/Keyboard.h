#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/Key.h"

#include <array>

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

    void BeginFrame();
    void Press(Key key) { keys[static_cast<std::size_t>(key)].Press(); }
    void Release(Key key) { keys[static_cast<std::size_t>(key)].Release(); }
    void ReleaseAll();

private:
    std::array<ButtonState, KeyCount> keys{};
};

} // namespace Engine

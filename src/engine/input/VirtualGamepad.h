#pragma once

#include "engine/input/GamepadButton.h"

namespace Engine {

// A game controller made up by the program, for scripts: its presses travel the same way a
// real pad's do (through the platform's controller events), so a script tests that path too.
class VirtualGamepad {
public:
    virtual ~VirtualGamepad() = default;
    virtual void Set(GamepadButton button, bool down) = 0;
};

} // namespace Engine

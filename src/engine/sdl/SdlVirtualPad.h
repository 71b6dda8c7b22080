#pragma once

#include "engine/input/VirtualGamepad.h"

#include <cstdint>
#include <memory>

struct _SDL_Joystick;

namespace Engine {

// A game controller that exists only in this program (SDL's virtual joystick, in the standard
// controller layout): a script presses its buttons and SDL reports them as it reports a real
// pad's, so the whole way from SDL's events to the game is the one a player's pad takes.
// Needs SDL's game controller support started (SdlGamepads does that).
class SdlVirtualPad final : public VirtualGamepad {
public:
    // Null when SDL cannot make one.
    static std::unique_ptr<SdlVirtualPad> Attach();
    ~SdlVirtualPad() override;
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

    void Set(GamepadButton button, bool down) override;
    // The id its events carry.
    std::int64_t Id() const { return id; }

private:
    SdlVirtualPad() = default;

    int deviceIndex = -1;
    _SDL_Joystick* joystick = nullptr;
    std::int64_t id = -1;
};

} // namespace Engine

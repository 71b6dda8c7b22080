#pragma once

#include "engine/input/InputDeviceEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

// Opens every game controller as it is plugged in (and those already there at start, which
// SDL announces the same way) and closes it when it goes: SDL sends a controller's buttons only
// while it is open.
class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    bool Available() const { return started; }
    // The arrival of a pad as the engine's event, once it is open; nothing for other events
    // (SdlInput translates the rest, removal included, and Forget closes the pad).
    std::optional<InputDeviceEvent> Handle(const SDL_Event& event);
    std::size_t OpenCount() const { return open.size(); }

private:
    struct Closer {
        void operator()(_SDL_GameController* controller) const;
    };
    bool started = false;
    std::map<std::int64_t, std::unique_ptr<_SDL_GameController, Closer>> open;
};

} // namespace Engine

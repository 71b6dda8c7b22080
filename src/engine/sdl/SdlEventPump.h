#pragma once

#include "engine/input/InputDeviceEvent.h"
#include "engine/sdl/SdlGamepads.h"
#include "engine/sdl/SdlInput.h"

#include <functional>

namespace Engine {

// Drains SDL's event queue once a frame: input becomes device events, the rest tells the
// application about the window (closed, resized, shown again). Game controllers are opened as
// they are plugged in, so a pad plugged in mid-game answers at once.
class SdlEventPump {
public:
    struct Report {
        bool quit = false;
        bool windowChanged = false;
    };

    Report Poll(const std::function<void(const InputDeviceEvent&)>& onInput);
    // On a device that plays by touch only, a mouse's left-button drags come as a finger's.
    void SetTouchOnly(bool on) { touchOnly = on; }
    // Sleeps until an event is waiting or the time is up; the event stays queued for Poll.
    static void WaitForEvent(double seconds);

private:
    SdlGamepads gamepads;
    SdlInput input;
    bool touchOnly = false;
};

} // namespace Engine

#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/input/InputDevices.h"

namespace Engine {

class Runtime;

// The input devices of the run, refreshed at the frame loop's input step. Whatever feeds them
// (the SDL event pump, the scripted input player, a test) queues events on Devices() at any
// time; the frame then applies them all at once, before any Update runs. Refreshed is raised
// right after, still in the input step, for code that turns device state into events of its own.
//
// One at a time, reachable through Current() while it lives, as the runtime is.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    void AttachTo(Runtime& runtime);
    // What the input step does; for loops without a runtime.
    void Refresh();

    InputDevices& Devices() { return devices; }
    Event<>& Refreshed() { return refreshed; }

private:
    InputDevices devices;
    Event<> refreshed;
    Subscription frameHook;
};

} // namespace Engine

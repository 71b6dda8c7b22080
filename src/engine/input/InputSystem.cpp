/*
 * Runs the device refresh from the runtime's input hook and keeps a pointer to the most recently
 * built input system for global access.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
InputSystem* current = nullptr;
}

InputSystem::InputSystem() {
    if (current) {
        Log::Warning("A second input system replaces the first as the current one");
    }
    current = this;
}

InputSystem::~InputSystem() {
    // An older system that dies after being replaced must not clear the newer one's entry.
    if (current == this) {
        current = nullptr;
    }
}

InputSystem* InputSystem::Current() { return current; }

void InputSystem::AttachTo(Runtime& runtime) {
    frameHook = runtime.InputHook().AddListener([this] { Refresh(); });
}

void InputSystem::Refresh() {
    devices.Refresh();
    refreshed.Invoke();
}

} // namespace Engine

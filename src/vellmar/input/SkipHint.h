#pragma once

#include "engine/core/Handle.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Vellmar {

// The line on a story screen that says how to skip it, in the words of the device in the
// player's hand: a tap, the Enter key or the pad's A. It starts with the device pressed last,
// on this screen or an earlier one, and follows the player's presses; before any, a pad that is
// connected, else a keyboard on a platform that is not mobile, else taps.
class SkipHint : public Engine::Behaviour {
public:
    enum class Device { Touch, Keys, Pad };

    Engine::Handle<Engine::GameObject> tap;
    Engine::Handle<Engine::GameObject> keys;
    Engine::Handle<Engine::GameObject> pad;

    Device Shown() const { return device; }
    // The device a screen opens with.
    static Device FirstFor(const Engine::InputDevices& devices);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show(Device which);

    Device device = Device::Touch;
};

} // namespace Vellmar

#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Vellmar {

// The line on a story screen that says how to skip it, in the words of the device in the
// player's hand: a tap, the Enter key or the pad's A. It follows the last device used; before
// any, a pad that is connected, else a keyboard on a platform that is not mobile, else taps.
class SkipHint : public Engine::Behaviour {
public:
    enum class Device { Touch, Keys, Pad };

    Engine::Handle<Engine::GameObject> tap;
    Engine::Handle<Engine::GameObject> keys;
    Engine::Handle<Engine::GameObject> pad;

    Device Shown() const { return device; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show(Device which);

    Device device = Device::Touch;
};

} // namespace Vellmar

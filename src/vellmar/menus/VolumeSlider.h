#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Vellmar {

// Ties the slider on a settings row to the music or sound volume of the save file: a step of
// the slider (Left or Right while the row has the focus) sets the volume and the mixer at once,
// and the slider and the row's On and Off marks follow the volume however it changed (a click
// that switches it, a save file read).
class VolumeSlider : public Engine::Behaviour {
public:
    enum class Channel { Music, Sound };

    Channel channel = Channel::Music;
    // Shown while the volume is above 0, and while it is 0 (either may be unset).
    Engine::Handle<Engine::GameObject> on;
    Engine::Handle<Engine::GameObject> off;

    float Volume() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Set(float volume);

    Engine::Subscription changed;
};

} // namespace Vellmar

#pragma once

#include "engine/core/Handle.h"
#include "brenvik/presentation/Dragonfly.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Content {

// Beats the dragonfly's four wings: seen from above a beating wing shortens and lengthens,
// fore and hind pairs out of step. A dead dragonfly's wings fall still.
class DragonflyWings : public Engine::Behaviour {
public:
    static constexpr float beatsPerSecond = 7.5f;

    struct Wing {
        Engine::Handle<Engine::GameObject> object;
        float phase = 0.0f; // in beats
    };

    DragonflyWings(Brenvik::Dragonfly* dragonfly, std::vector<Wing> wings) : _dragonfly(dragonfly), _wings(std::move(wings)) {}

    // How far out a wing reaches (0.45..1 of its length) at a time in seconds.
    static float Reach(double seconds, float phase);

protected:
    void Update() override;

private:
    Engine::Handle<Brenvik::Dragonfly> _dragonfly;
    std::vector<Wing> _wings;
    double _stillSince = -1.0;
};

} // namespace Content

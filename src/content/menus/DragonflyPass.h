#pragma once

#include "engine/scene/Behaviour.h"

namespace Content {

// Sends the dragonfly across the view every so often: in from one side on a gentle curve,
// out at the other, then a pause, then back the other way.
class DragonflyPass : public Engine::Behaviour {
public:
    static constexpr float crossingSeconds = 7.0f;
    static constexpr float pauseSeconds = 5.0f;

    // Where the dragonfly is (view fractions u, v and heading in degrees) at seconds into the cycle.
    struct Pose {
        float u = 0.0f;
        float v = 0.0f;
        float heading = 0.0f;
        bool visible = false;
    };
    static Pose At(double seconds);

protected:
    void Update() override;
};

} // namespace Content

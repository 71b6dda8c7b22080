#pragma once

#include "engine/scene/Behaviour.h"

namespace Content {

// Breathes the opacity and size of the drawings on its object and below, so a highlight or
// the finish glow never sits still.
class Pulse : public Engine::Behaviour {
public:
    Pulse(float periodSeconds, float minAlpha, float maxAlpha, float scaleSwing = 0.0f)
        : period(periodSeconds), lowAlpha(minAlpha), highAlpha(maxAlpha), swing(scaleSwing) {}

    // 0..1 along the breath at a time in seconds (0 and 1 at the dimmest point).
    float Phase(double seconds) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(double seconds);

    float period;
    float lowAlpha;
    float highAlpha;
    float swing;
    double startedAt = 0.0;
};

} // namespace Content

/*
 * Turns the time since the last enable into a cosine wave that drives tint alpha and, if asked,
 * local scale.
 */
#include "content/effects/Pulse.h"

#include "engine/core/Time.h"
#include "engine/render/DrawableComponent.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Content {

float Pulse::Phase(double seconds) const {
    if (period <= 0.0f) {
        return 0.0f;
    }
    const double turns = seconds / static_cast<double>(period);
    // With a period of 2 seconds, 0.5 seconds gives 0.5, 1 second gives 1 and 2 seconds gives 0
    // again.
    return static_cast<float>(0.5 - 0.5 * std::cos(turns * 6.283185307179586));
}

void Pulse::OnEnable() {
    // Each showing starts dim and brightens, so a highlight switched on reads as lighting up.
    startedAt = Engine::Time::Now();
    Apply(startedAt);
}

void Pulse::Update() { Apply(Engine::Time::Now()); }

void Pulse::Apply(double seconds) {
    const float phase = Phase(seconds - startedAt);
    const float alpha = lowAlpha + (highAlpha - lowAlpha) * phase;
    for (Engine::DrawableComponent* drawable : GameObject().GetComponentsInChildren<Engine::DrawableComponent>()) {
        drawable->settings.tint.a = alpha;
    }
    // A swing of zero leaves the object's scale alone; otherwise the scale is overwritten, not
    // multiplied.
    if (swing != 0.0f) {
        const float s = 1.0f + swing * phase;
        Transform().SetLocalScale({s, s, s});
    }
}

} // namespace Content

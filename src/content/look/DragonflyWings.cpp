/*
 * Scales each wing's local x from the clock, then blends that beat towards full length once the
 * dragonfly is dead.
 */
#include "content/look/DragonflyWings.h"

#include "brenvik/presentation/Dragonfly.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Content {

// The absolute cosine repeats once per beat: phase 0 at time 0 gives 1, and phase 0.5 gives 0.45.
float DragonflyWings::Reach(double seconds, float phase) {
    const double beat = seconds * beatsPerSecond + static_cast<double>(phase);
    return 0.45f + 0.55f * static_cast<float>(std::fabs(std::cos(beat * 3.141592653589793)));
}

void DragonflyWings::Update() {
    const double now = Engine::Time::Now();
    const bool dead = _dragonfly && _dragonfly->IsDead();
    // The negative start value means no death seen yet, so only the first dead frame is recorded.
    if (dead && _stillSince < 0.0) {
        _stillSince = now;
    }
    // After death the beat slows to a stop over a second, wings spread.
    const float calm = dead ? std::clamp(static_cast<float>(now - _stillSince), 0.0f, 1.0f) : 0.0f;
    for (const Wing& wing : _wings) {
        if (!wing.object) {
            continue;
        }
        const float reach = Reach(now, wing.phase) * (1.0f - calm) + 1.0f * calm;
        Engine::Transform& t = wing.object->Transform();
        const Engine::Vector3 s = t.LocalScale();
        // Keeps the sign of x, so a mirrored wing stays mirrored.
        t.SetLocalScale({std::copysign(reach, s.x), s.y, s.z});
    }
}

} // namespace Content

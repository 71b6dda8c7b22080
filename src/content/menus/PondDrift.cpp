/*
 * Floats an object around the position it had at Start and swings its yaw, both computed afresh
 * from the clock, so no error adds up over frames.
 */
#include "content/menus/PondDrift.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "vellmar/state/ComfortSettings.h"

#include <cmath>

namespace Content {

void PondDrift::Start() { _home = Transform().LocalPosition(); }

void PondDrift::Update() {
    // Reduced motion: the camera rests where it started.
    if (Vellmar::ComfortSettings::Current().reducedMotion) {
        return;
    }
    const float t = static_cast<float>(Engine::Time::Now()) / _period * 6.2831853f + _phase;
    // The 0.7 factor keeps the path from closing after one period.
    Transform().SetLocalPosition(_home + Engine::Vector3{std::cos(t) * _radius, 0.0f, std::sin(t * 0.7f) * _radius * 0.6f});
    Transform().SetLocalRotation(Engine::Quaternion::AngleAxis(_baseYaw + std::sin(t * 0.5f) * _turnDegrees, Engine::Vector3::Up()));
}

} // namespace Content

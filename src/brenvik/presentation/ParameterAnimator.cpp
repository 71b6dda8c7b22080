/*
 * Stores parameters in maps keyed by name, with no engine animator involved. Names that were never
 * set read as false or 0. Setting a trigger twice before it is consumed leaves one pending entry
 * but a count of two, and resetting it does not lower the count.
 */
#include "brenvik/presentation/ParameterAnimator.h"

#include <algorithm>

namespace Brenvik {

void ParameterAnimator::SetTrigger(const std::string& name) {
    _triggers.insert(name);
    ++_triggerCounts[name];
}

void ParameterAnimator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

void ParameterAnimator::SetBool(const std::string& name, bool value) { _bools[name] = value; }

void ParameterAnimator::SetFloat(const std::string& name, float value) {
    _floats[name] = value;
    // Drops the stored speed, so a later damped call starts from rest.
    _velocities[name] = 0.0f;
}

void ParameterAnimator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    // Without damp time the value jumps to its target; with damp time but no elapsed time, value
    // and speed stay as they are.
    if (dampTime <= 0.0f || deltaTime <= 0.0f) {
        if (dampTime <= 0.0f) {
            SetFloat(name, value);
        }
        return;
    }
    // The usual smooth-damp step; it never overshoots a fixed target.
    float& current = _floats[name];
    float& velocity = _velocities[name];
    const float omega = 2.0f / dampTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): a dampTime of 0.5 and a deltaTime of 0.25 give omega 4, x 1 and decay
    // 0.368. From 0 at rest towards 1, next is then 0.263.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - value;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = value + (change + temp) * decay;
    // A step from below that lands above the target is cut back to it, and its speed is cleared.
    if ((value - current > 0.0f) == (next > value)) {
        next = value;
        velocity = 0.0f;
    }
    current = next;
}

bool ParameterAnimator::GetBool(const std::string& name) const {
    const auto found = _bools.find(name);
    return found != _bools.end() && found->second;
}

float ParameterAnimator::GetFloat(const std::string& name) const {
    const auto found = _floats.find(name);
    return found == _floats.end() ? 0.0f : found->second;
}

bool ParameterAnimator::ConsumeTrigger(const std::string& name) { return _triggers.erase(name) != 0; }

int ParameterAnimator::TriggerCount(const std::string& name) const {
    const auto found = _triggerCounts.find(name);
    return found == _triggerCounts.end() ? 0 : found->second;
}

} // namespace Brenvik

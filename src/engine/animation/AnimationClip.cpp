/*
 * Turns stored keys into a pose for one moment. The setters keep rotation keys and events sorted
 * by time, which Length and SampleRotation rely on when they take the last key as the latest.
 * Sample clamps the time to the clip, evaluates each curve, and adds a rotation only if there are
 * quaternion keys.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

float AnimationClip::Length() const {
    if (length >= 0.0f) {
        return length;
    }
    // Starting from 0 keeps the result non-negative, so the clamp in Sample has valid bounds.
    float end = 0.0f;
    for (const Binding& binding : bindings) {
        end = std::max(end, binding.curve.EndTime());
    }
    if (!rotationKeys.empty()) {
        end = std::max(end, rotationKeys.back().time);
    }
    for (const AnimationEvent& event : events) {
        end = std::max(end, event.time);
    }
    return end;
}

AnimationClip& AnimationClip::SetCurve(std::string property, AnimationCurve curve) {
    // One binding per property: setting a curve again replaces the old one in place.
    for (Binding& binding : bindings) {
        if (binding.property == property) {
            binding.curve = std::move(curve);
            return *this;
        }
    }
    bindings.push_back({std::move(property), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetUniformScale(const AnimationCurve& curve) {
    SetCurve(ScaleX, curve);
    SetCurve(ScaleY, curve);
    return SetCurve(ScaleZ, curve);
}

AnimationClip& AnimationClip::AddRotationKey(float time, Quaternion rotation) {
    const RotationKey key{time, rotation};
    const auto place = std::upper_bound(rotationKeys.begin(), rotationKeys.end(), key,
                                        [](const RotationKey& a, const RotationKey& b) { return a.time < b.time; });
    rotationKeys.insert(place, key);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
    const AnimationEvent event{time, std::move(eventName)};
    // upper_bound places the new event after those with an equal time, so simultaneous events stay
    // in the order they were added.
    const auto place = std::upper_bound(events.begin(), events.end(), event,
                                        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events.insert(place, event);
    return *this;
}

AnimationPose AnimationClip::Sample(float time) const {
    const float clamped = std::clamp(time, 0.0f, Length());
    AnimationPose pose;
    for (const Binding& binding : bindings) {
        pose.values[binding.property] = binding.curve.Evaluate(clamped);
    }
    if (!rotationKeys.empty()) {
        pose.rotation = SampleRotation(clamped);
    }
    return pose;
}

Quaternion AnimationClip::SampleRotation(float time) const {
    if (time <= rotationKeys.front().time) {
        return rotationKeys.front().rotation;
    }
    if (time >= rotationKeys.back().time) {
        return rotationKeys.back().rotation;
    }
    // The early returns leave a time strictly between the first and last key, so there are at
    // least two keys and the search stops in range. With keys at 0, 1 and 3, time 2 gives right =
    // 2 and t = 0.5.
    std::size_t right = 1;
    while (rotationKeys[right].time < time) {
        ++right;
    }
    const RotationKey& a = rotationKeys[right - 1];
    const RotationKey& b = rotationKeys[right];
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return NlerpRotation(a.rotation, b.rotation, t);
}

} // namespace Engine

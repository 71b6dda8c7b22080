#pragma once

#include "engine/animation/Keyframe.h"

#include <vector>

namespace Engine {

// A keyframed curve: cubic Hermite segments between keys, each shaped by the out tangent of its
// left key and the in tangent of its right key. Outside the keys the curve holds the first or
// last value, so an easing curve never runs away when asked about a time past its end.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // Flat tangents at both ends: starts and ends at rest (a smoothstep over the span).
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve Constant(float startTime, float endTime, float value);

    // The value at time, clamped to the first and last key; 0 for a curve with no keys.
    float Evaluate(float time) const;

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    // Time of the last key (0 without keys).
    float EndTime() const;

private:
    std::vector<Keyframe> keys;
};

} // namespace Engine

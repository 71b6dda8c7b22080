/*
 * Builds and evaluates keyframed curves. The constructor and AddKey keep the keys sorted by time,
 * because Evaluate finds its segment by binary search and hands the two surrounding keys to
 * Hermite.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace Engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float span = right.time - left.time;
    if (span <= 0.0f) {
        return right.value;
    }
    // For EaseInOut from 0 to 1 over 2 seconds, time 0.5 gives t = 0.25 and h01 = 0.15625, which
    // is also the value since the tangents are 0.
    const float t = (time - left.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per second; the unit-interval basis needs them per segment.
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyList) : keys(std::move(keyList)) {
    // A stable sort keeps keys of equal time in the order given, matching AddKey.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float span = endTime - startTime;
    // With a zero span the slope falls back to 0, avoiding a division by zero; the curve then
    // steps from startValue to endValue just after that time.
    const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return AnimationCurve({{startTime, value, 0.0f, 0.0f}, {endTime, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The time is strictly inside the key range here, so right is neither begin nor end. A time
    // exactly on an inner key makes that key the left one, with t = 0.
    const auto right = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0.0f, 0.0f, 0.0f}, EarlierKey);
    return Hermite(*(right - 1), *right, time);
}

void AnimationCurve::AddKey(Keyframe key) {
    const auto place = std::upper_bound(keys.begin(), keys.end(), key, EarlierKey);
    keys.insert(place, key);
}

float AnimationCurve::EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

} // namespace Engine

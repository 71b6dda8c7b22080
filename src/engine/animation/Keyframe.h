#pragma once

namespace Engine {

// One key of an AnimationCurve: the value at a time, with the slopes (value per second) of the
// curve arriving at it and leaving it. Different in and out tangents make a corner.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

} // namespace Engine

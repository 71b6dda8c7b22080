#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationPose.h"
#include "engine/math/Quaternion.h"

#include <string>
#include <vector>

namespace Engine {

// Keyframed curves over named properties, plus named events. The animator understands these
// property names (see the constants below) and applies them to the transform or to the
// setters bound on it; any other name is a float property reached through Animator::BindFloat.
class AnimationClip {
public:
    // Local position, Euler rotation in degrees (missing axes read as 0, applied z, x, y as
    // Quaternion::Euler), local scale, "opacity", and colour channels ("color.a" etc.; a
    // missing channel reads as 1).
    static constexpr const char* PositionX = "position.x";
    static constexpr const char* PositionY = "position.y";
    static constexpr const char* PositionZ = "position.z";
    static constexpr const char* RotationX = "rotation.x";
    static constexpr const char* RotationY = "rotation.y";
    static constexpr const char* RotationZ = "rotation.z";
    static constexpr const char* ScaleX = "scale.x";
    static constexpr const char* ScaleY = "scale.y";
    static constexpr const char* ScaleZ = "scale.z";
    static constexpr const char* Opacity = "opacity";
    static constexpr const char* ColorR = "color.r";
    static constexpr const char* ColorG = "color.g";
    static constexpr const char* ColorB = "color.b";
    static constexpr const char* ColorA = "color.a";

    struct Binding {
        std::string property;
        AnimationCurve curve;
    };
    struct RotationKey {
        float time = 0.0f;
        Quaternion rotation;
    };

    explicit AnimationClip(std::string name = "Clip", bool loop = false) : name(std::move(name)), loop(loop) {}

    const std::string& Name() const { return name; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    // The explicit length if set, else the last key or event time. A clip of length 0 is a
    // pose: it ends as soon as it starts.
    float Length() const;
    void SetLength(float seconds) { length = seconds; }

    AnimationClip& SetCurve(std::string property, AnimationCurve curve);
    // Sets the three Euler curves, or scale curves, at once (uniform scale is the common case).
    AnimationClip& SetUniformScale(const AnimationCurve& curve);
    // Quaternion keys, interpolated along the shorter arc; they win over Euler curves.
    AnimationClip& AddRotationKey(float time, Quaternion rotation);
    AnimationClip& AddEvent(float time, std::string eventName);

    const std::vector<Binding>& Bindings() const { return bindings; }
    const std::vector<AnimationEvent>& Events() const { return events; }

    // Values at a time within the clip (clamped to 0..Length; looping is the caller's job).
    AnimationPose Sample(float time) const;

private:
    Quaternion SampleRotation(float time) const;

    std::string name;
    bool loop = false;
    float length = -1.0f;
    std::vector<Binding> bindings;
    std::vector<RotationKey> rotationKeys;
    std::vector<AnimationEvent> events;
};

} // namespace Engine

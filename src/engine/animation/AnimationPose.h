#pragma once

#include "engine/math/Quaternion.h"

#include <map>
#include <optional>
#include <string>

namespace Engine {

// The values one or more clips give at a moment: a float per animated property name, and a
// rotation when the clips carry quaternion keys. Properties a clip does not animate are absent,
// so applying a pose leaves them as they are.
struct AnimationPose {
    std::map<std::string, float> values;
    std::optional<Quaternion> rotation;

    // Mixes towards other by weight (0 keeps this, 1 gives other). A property only one side
    // has is taken from that side, so a cross-fade never pulls it towards a made-up value.
    static AnimationPose Blend(const AnimationPose& from, const AnimationPose& to, float weight);
};

// Normalized interpolation along the shorter arc; for the small steps between rotation keys
// it is indistinguishable from a spherical one.
Quaternion NlerpRotation(const Quaternion& from, const Quaternion& to, float t);

} // namespace Engine

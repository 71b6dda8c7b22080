/*
 * Mixes rotations and whole poses; Blend uses NlerpRotation when both poses carry a rotation.
 */
#include "engine/animation/AnimationPose.h"

namespace Engine {

Quaternion NlerpRotation(const Quaternion& from, const Quaternion& to, float t) {
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // q and -q are the same rotation, so a negative dot flips the target to take the shorter way
    // round.
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    const float keep = 1.0f - t;
    const float take = t * sign;
    return Quaternion(from.x * keep + to.x * take, from.y * keep + to.y * take, from.z * keep + to.z * take,
                      from.w * keep + to.w * take)
        .Normalized();
}

AnimationPose AnimationPose::Blend(const AnimationPose& from, const AnimationPose& to, float weight) {
    AnimationPose mixed = from;
    for (const auto& [name, value] : to.values) {
        const auto found = from.values.find(name);
        // From 2 to 4 at weight 0.25 gives 2.5; a value found only in to is taken whole, even at
        // weight 0.
        mixed.values[name] = found == from.values.end() ? value : found->second + (value - found->second) * weight;
    }
    if (to.rotation) {
        mixed.rotation = from.rotation ? NlerpRotation(*from.rotation, *to.rotation, weight) : *to.rotation;
    }
    return mixed;
}

} // namespace Engine

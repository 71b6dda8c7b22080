#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A state of an animator: one clip, or a one-dimensional blend of clips picked by a float
// parameter (each clip at its threshold, neighbours mixed in between).
struct AnimatorState {
    struct Motion {
        float threshold = 0.0f;
        std::shared_ptr<const AnimationClip> clip;
    };

    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::string blendParameter;
    std::vector<Motion> motions; // sorted by threshold when added to a controller
    float speed = 1.0f;

    bool IsBlend() const { return !blendParameter.empty() && !motions.empty(); }
};

} // namespace Engine

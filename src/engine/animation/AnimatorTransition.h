#pragma once

#include "engine/animation/AnimatorCondition.h"

#include <string>
#include <vector>

namespace Engine {

// A way from one state to another. It fires when every condition holds and, with an exit time,
// once playback of the source state has reached that point (normalized: 1 is the end of the
// clip; on a looping state it is met again each pass). Firing consumes the triggers it tested.
struct AnimatorTransition {
    // Empty: from any state (not into the current state itself unless canTransitionToSelf).
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Cross-fade length in seconds; 0 cuts.
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

} // namespace Engine

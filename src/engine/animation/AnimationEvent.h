#pragma once

#include <string>

namespace Engine {

// A named moment of a clip (seconds from its start). The animator calls the handlers of that
// name on its object's components each time playback passes it.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

} // namespace Engine

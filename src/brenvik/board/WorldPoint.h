#pragma once

#include "brenvik/rules/Float3.h"
#include "engine/math/Vector3.h"

namespace Brenvik {

// The rules' world point and the engine's vector are the same axes; these cross between them.
class WorldPoint {
public:
    static constexpr Float3 ToFloat3(Engine::Vector3 v) { return {v.x, v.y, v.z}; }
    static constexpr Engine::Vector3 ToVector3(Float3 v) { return {v.x, v.y, v.z}; }
};

} // namespace Brenvik

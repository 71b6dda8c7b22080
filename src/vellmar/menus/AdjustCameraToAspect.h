#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
}

namespace Vellmar {

// Narrow screens (tablets, below 1.6:1) see more: the main camera's field of view, or its
// orthographic size, becomes iPadFieldOfView when the object starts. Wider screens keep the
// camera as it is.
class AdjustCameraToAspect : public Engine::Behaviour {
public:
    float iPadFieldOfView = 60.0f;

    // What Start does, on any camera.
    static void Adjust(Engine::Camera& camera, float narrowValue);

protected:
    void Start() override;
};

} // namespace Vellmar

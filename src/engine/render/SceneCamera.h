#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Engine {

// A camera on a scene object: it sees from the object's world position and rotation. Objects
// tagged "MainCamera" are the main camera; cameras draw in increasing depth, those with a
// target texture before those drawing the frame.
class SceneCamera : public Behaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    SceneCamera() = default;

    // The camera, placed where its object is now.
    Engine::Camera& Camera();
    // Which render layers it draws (bit n for layer n).
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    bool Sees(int renderLayer) const {
        return renderLayer >= 0 && renderLayer < 32 && (cullingMask & (1u << static_cast<unsigned>(renderLayer))) != 0;
    }

    // The enabled camera tagged "MainCamera" in the active or kept scene (else the first
    // enabled camera drawing the frame), or null.
    static SceneCamera* Main();

private:
    Engine::Camera camera;
};

} // namespace Engine

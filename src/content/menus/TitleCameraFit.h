#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class SceneCamera;
}

namespace Content {

// Shows the title's pond at a size that keeps its dressing in view: a wide window sees a fixed
// height of water, an upright phone a fixed width (and more water above and below).
class TitleCameraFit : public Engine::Behaviour {
public:
    static constexpr float halfHeight = 5.4f;
    static constexpr float minHalfWidth = 6.2f;

    explicit TitleCameraFit(Engine::SceneCamera* camera) : _camera(camera) {}

    static float OrthographicSize(float aspect);

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Engine::Handle<Engine::SceneCamera> _camera;
};

} // namespace Content

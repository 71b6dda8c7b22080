/*
 * Sets the camera's half height every late update, so a resized window is fitted again without
 * anyone telling it.
 */
#include "app/CameraFit.h"

#include "engine/render/SceneCamera.h"

#include <algorithm>

void CameraFit::LateUpdate() {
    Engine::SceneCamera* camera = GetComponent<Engine::SceneCamera>();
    if (camera == nullptr) {
        return;
    }
    Engine::Camera& view = camera->Camera();
    const float aspect = view.Aspect();
    view.orthographic = true;
    // At aspect 4:3 the width needs 6.4 / 1.333 = 4.8, which beats 3.6. An aspect of zero would
    // divide by zero, so it falls back to HalfHeight.
    view.orthographicSize = aspect > 0.0f ? std::max(HalfHeight, HalfWidth / aspect) : HalfHeight;
}

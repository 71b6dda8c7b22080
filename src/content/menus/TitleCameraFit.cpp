/*
 * Sizes the camera so that halfHeight and minHalfWidth both stay in view.
 */
#include "content/menus/TitleCameraFit.h"

#include "engine/render/SceneCamera.h"

#include <algorithm>

namespace Content {

float TitleCameraFit::OrthographicSize(float aspect) {
    if (aspect <= 0.0f) {
        return halfHeight;
    }
    // Aspect 0.5 gives 6.2 / 0.5 = 12.4; aspect 1.6 stays at 5.4.
    return std::max(halfHeight, minHalfWidth / aspect);
}

void TitleCameraFit::Apply() {
    if (!_camera) {
        return;
    }
    Engine::Camera& camera = _camera->Camera();
    camera.orthographicSize = OrthographicSize(camera.Aspect());
}

} // namespace Content

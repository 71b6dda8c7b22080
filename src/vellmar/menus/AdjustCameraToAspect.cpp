/*
 * Start hands the main camera, if there is one, to Adjust, which overwrites only the zoom value
 * that the camera's projection uses.
 */
#include "vellmar/menus/AdjustCameraToAspect.h"

#include "engine/render/SceneCamera.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

void AdjustCameraToAspect::Adjust(Engine::Camera& camera, float narrowValue) {
    // An aspect exactly at the limit already counts as wide.
    if (camera.Aspect() >= GameManager::smallScreenAspectZone) {
        return;
    }
    if (camera.orthographic) {
        camera.orthographicSize = narrowValue;
    } else {
        camera.fieldOfView = narrowValue;
    }
}

void AdjustCameraToAspect::Start() {
    if (Engine::SceneCamera* main = Engine::SceneCamera::Main()) {
        Adjust(main->Camera(), iPadFieldOfView);
    }
}

} // namespace Vellmar

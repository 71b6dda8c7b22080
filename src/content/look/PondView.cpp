/*
 * Measures the main camera's rectangle of water afresh on each call, so a held copy does not
 * follow later camera moves.
 */
#include "content/look/PondView.h"

#include "engine/render/SceneCamera.h"

namespace Content {

PondView PondView::Current() {
    PondView view;
    Engine::SceneCamera* main = Engine::SceneCamera::Main();
    if (main == nullptr) {
        return view;
    }
    const Engine::Camera& camera = main->Camera();
    view.centre = {camera.position.x, 0.0f, camera.position.z};
    view.halfHeight = camera.orthographicSize;
    view.halfWidth = camera.orthographicSize * camera.Aspect();
    return view;
}

Engine::Vector3 PondView::At(float u, float v) const {
    // Not clamped: u = 0.75 gives centre.x + 0.5 * halfWidth, and u = 1.5 lands a full halfWidth
    // past the right edge.
    return {centre.x + (u * 2.0f - 1.0f) * halfWidth, 0.0f, centre.z + (v * 2.0f - 1.0f) * halfHeight};
}

} // namespace Content

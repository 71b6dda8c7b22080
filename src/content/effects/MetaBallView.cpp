#include "content/effects/MetaBallView.h"

#include "content/look/PondLayers.h"
#include "content/look/PondView.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Content {

void MetaBallView::Place() {
    const PondView view = PondView::Current();
    const float half = std::max(view.halfWidth, view.halfHeight);
    if (_camera) {
        Engine::SceneCamera& camera = *_camera;
        camera.Transform().SetPosition({view.centre.x, 10.0f, view.centre.z});
        camera.Camera().orthographicSize = half;
        const bool hasTarget = camera.Camera().targetTexture != nullptr;
        if (camera.Enabled() != hasTarget) {
            camera.SetEnabled(hasTarget);
        }
    }
    if (_surface) {
        // Its own layer, so the water can take it into its cached picture.
        _surface->renderLayer = PondLayers::waterEffectRenderLayer;
        _surface->Transform().SetPosition({view.centre.x, -0.01f, view.centre.z});
        _surface->size = {half * 2.0f, half * 2.0f};
        const bool hasPicture = _surface->material && _surface->material->MainTexture() != nullptr;
        if (_surface->Enabled() != hasPicture) {
            _surface->SetEnabled(hasPicture);
        }
    }
}

} // namespace Content

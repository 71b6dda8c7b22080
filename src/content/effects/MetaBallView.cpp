#include "content/effects/MetaBallView.h"

#include "content/look/PondLayers.h"
#include "content/look/PondView.h"
#include "engine/core/Runtime.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Content {

namespace {

// Whether a camera other than the blobs' own draws the surface this frame: the water's cache
// camera on the frames it redraws, or the main camera when the water is drawn live.
bool SurfaceSeenBy(const Engine::SceneCamera* own) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) {
        return true;
    }
    for (Engine::Scene* scene : {&runtime->Scenes().ActiveScene(), &runtime->Scenes().KeptScene()}) {
        for (Engine::GameObject* root : scene->RootObjects()) {
            for (const Engine::SceneCamera* camera : root->GetComponentsInChildren<Engine::SceneCamera>()) {
                if (camera != own && camera->IsActiveAndEnabled() && camera->Sees(PondLayers::waterEffectRenderLayer)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

void MetaBallView::Place() {
    const PondView view = PondView::Current();
    const float half = std::max(view.halfWidth, view.halfHeight);
    if (_camera) {
        Engine::SceneCamera& camera = *_camera;
        camera.Transform().SetPosition({view.centre.x, 10.0f, view.centre.z});
        camera.Camera().orthographicSize = half;
        // The picture keeps between draws, so it is only drawn when someone is about to look.
        const bool draws = camera.Camera().targetTexture != nullptr && SurfaceSeenBy(&camera);
        if (camera.Enabled() != draws) {
            camera.SetEnabled(draws);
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

/*
 * Places a scene object's camera where the object's transform is at each call, and searches the
 * active and kept scenes for the main camera.
 */
#include "engine/render/SceneCamera.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

Camera& SceneCamera::Camera() {
    camera.position = Transform().Position();
    camera.rotation = Transform().Rotation();
    return camera;
}

SceneCamera* SceneCamera::Main() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        return nullptr;
    }
    // Used only when the whole search meets no enabled tagged camera, so a tagged one in the kept
    // scene wins over an untagged one in the active scene.
    SceneCamera* fallback = nullptr;
    for (Scene* scene : {&runtime->Scenes().ActiveScene(), &runtime->Scenes().KeptScene()}) {
        for (Engine::GameObject* root : scene->RootObjects()) {
            for (SceneCamera* candidate : root->GetComponentsInChildren<SceneCamera>()) {
                if (!candidate->IsActiveAndEnabled()) {
                    continue;
                }
                if (candidate->GameObject().CompareTag(MainCameraTag)) {
                    return candidate;
                }
                if (!fallback && !candidate->camera.targetTexture) {
                    fallback = candidate;
                }
            }
        }
    }
    return fallback;
}

} // namespace Engine

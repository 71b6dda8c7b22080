/*
 * Gives a canvas the scene camera found by tag, and is meant to be called repeatedly until one
 * turns up.
 */
#include "vellmar/flow/UiCameraBinding.h"

#include "engine/core/Log.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Vellmar {

bool UiCameraBinding::Bind(Engine::UI::Canvas& canvas) {
    // A canvas that has a camera is left alone, so calls made every frame search the scene only
    // while none is set.
    if (canvas.worldCamera) {
        return true;
    }
    Engine::GameObject* tagged = Engine::GameObject::FindWithTag(UiCameraTag);
    Engine::SceneCamera* camera = tagged != nullptr ? tagged->GetComponent<Engine::SceneCamera>() : nullptr;
    if (camera == nullptr) {
        if (!missingReported) {
            Engine::Log::Dev(owner + ": no camera tagged UiCamera in this scene yet");
            missingReported = true;
        }
        return false;
    }
    canvas.worldCamera = camera;
    // Rearms the log line, so a later spell without a camera is reported once more.
    missingReported = false;
    return true;
}

} // namespace Vellmar

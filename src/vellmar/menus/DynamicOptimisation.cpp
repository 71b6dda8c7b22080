/*
 * Copies two fixed pacing values into the shared frame pacing once, in Start, so the pointer must
 * be set before then; while null, nothing changes.
 */
#include "vellmar/menus/DynamicOptimisation.h"

#include "engine/render/FramePacing.h"
#include "engine/scene/GameObject.h"

namespace Vellmar {

void DynamicOptimisation::Apply(Engine::FramePacing& framePacing) {
    framePacing.targetFrameRate = targetFrameRate;
    framePacing.renderFrameInterval = renderFrameInterval;
}

void DynamicOptimisation::Awake() { Engine::DontDestroyOnLoad(GameObject()); }

void DynamicOptimisation::Start() {
    if (pacing != nullptr) {
        Apply(*pacing);
    }
}

} // namespace Vellmar

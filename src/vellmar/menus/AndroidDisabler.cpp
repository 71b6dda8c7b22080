/*
 * Settles once, in Start, what becomes of its object: without a camera it is switched off, with
 * one on the weak chip its drawable components are disabled, and otherwise it stays as it is.
 */
#include "vellmar/menus/AndroidDisabler.h"

#include "engine/render/DrawableComponent.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cctype>

namespace Vellmar {

bool AndroidDisabler::IsWeakChip(const std::string& deviceName) {
    std::string lower = deviceName;
    // The unsigned char matters, because std::tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("ge8320") != std::string::npos;
}

void AndroidDisabler::Start() {
    Engine::SceneCamera* camera = GetComponent<Engine::SceneCamera>();
    if (camera == nullptr) {
        GameObject().SetActive(false);
        return;
    }
    if (!IsWeakChip(graphicsDeviceName)) {
        return;
    }
    // The cheap look: no full-screen effects drawn by this camera's object.
    for (Engine::DrawableComponent* effect : GameObject().GetComponents<Engine::DrawableComponent>()) {
        effect->SetEnabled(false);
    }
    reduced = true;
}

} // namespace Vellmar

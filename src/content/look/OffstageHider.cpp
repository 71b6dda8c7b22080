/*
 * Switches the drawables under the object, not the object itself, so this behaviour keeps running
 * and can show them again once the height drops below the limit.
 */
#include "content/look/OffstageHider.h"

#include "engine/render/DrawableComponent.h"
#include "engine/scene/GameObject.h"

namespace Content {

void OffstageHider::Apply() {
    const bool onStage = Transform().Position().y < parkedHeight;
    for (Engine::DrawableComponent* drawable : GameObject().GetComponentsInChildren<Engine::DrawableComponent>(true)) {
        if (drawable->Enabled() != onStage) {
            drawable->SetEnabled(onStage);
        }
    }
}

} // namespace Content

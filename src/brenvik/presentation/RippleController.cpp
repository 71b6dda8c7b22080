#include "brenvik/presentation/RippleController.h"

#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Brenvik {

void RippleController::Start() {
    for (Engine::SpriteRenderer* ripple : GameObject().GetComponentsInChildren<Engine::SpriteRenderer>()) {
        // Each renderer's own material: a shared one would give every ripple the same offset.
        ripple->material = std::make_shared<Engine::Material>(*ripple->material);
        ripple->material->SetFloat("_Offset", Engine::Random::Range(0.0f, maxOffset));
    }
}

} // namespace Brenvik

#include "brenvik/presentation/RandomSpritePicker.h"

#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Brenvik {

void RandomSpritePicker::Start() {
    auto* sprite = GetComponent<Engine::SpriteRenderer>();
    if (_possibleSprites.empty() || sprite == nullptr) {
        return;
    }
    // A material of its own, so copies sharing one keep their own pick.
    sprite->material = std::make_shared<Engine::Material>(*sprite->material);
    const int pick = Engine::Random::Range(0, static_cast<int>(_possibleSprites.size()));
    sprite->material->SetMainTexture(_possibleSprites[static_cast<std::size_t>(pick)]);
}

} // namespace Brenvik

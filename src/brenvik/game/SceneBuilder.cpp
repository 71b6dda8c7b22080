/*
 * Instantiates the given templates under this object, skipping null entries; a second call adds
 * another full set.
 */
#include "brenvik/game/SceneBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Brenvik {

void SceneBuilder::BuildScene(const std::vector<const Engine::Template*>& objects) {
    for (const Engine::Template* object : objects) {
        if (object != nullptr) {
            object->Instantiate(Transform());
        }
    }
}

} // namespace Brenvik

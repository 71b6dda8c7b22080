/*
 * Reaches the owning object's transform through the owner pointer.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Engine::Transform& Component::Transform() const { return owner->Transform(); }

} // namespace Engine

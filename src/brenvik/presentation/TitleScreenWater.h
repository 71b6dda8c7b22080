#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class SpriteRenderer;
}

namespace Brenvik {

// Sends the title screen's water drifting in a random direction.
class TitleScreenWater : public Engine::Behaviour {
public:
    explicit TitleScreenWater(Engine::SpriteRenderer* mesh = nullptr);

protected:
    void Start() override;

private:
    Engine::Handle<Engine::SpriteRenderer> _mesh;
};

} // namespace Brenvik

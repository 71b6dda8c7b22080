#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Content {

// Shows its object's high-contrast drawing (a dark outline, a pattern) only while the player
// has high contrast switched on, so the switch takes effect at once on a board in play.
class ContrastLook : public Engine::Behaviour {
public:
    explicit ContrastLook(Engine::GameObject* look) : _look(look) {}

protected:
    void Awake() override { Apply(); }
    // A piece shown again (a lock, the finish) takes a change made while it was hidden.
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Engine::Handle<Engine::GameObject> _look;
};

} // namespace Content

#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// Shows a ring object while the button on this object has the keyboard focus, so the focus
// reads at a glance and not only as a slightly different tint.
class FocusRing : public Engine::Behaviour {
public:
    Engine::Handle<Engine::GameObject> ring;

protected:
    void LateUpdate() override;
};

#pragma once

#include "engine/scene/Behaviour.h"

namespace Content {

// Hides the drawings of its object while it is parked far above the pond (where the animated
// enemy waits for a level without enemies): a camera looking straight down would otherwise
// still show it over the middle of the board.
class OffstageHider : public Engine::Behaviour {
public:
    static constexpr float parkedHeight = 100.0f;

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

} // namespace Content

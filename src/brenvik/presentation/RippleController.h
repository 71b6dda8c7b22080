#pragma once

#include "engine/scene/Behaviour.h"

namespace Brenvik {

// Starts each ripple below its object at a different point of its cycle.
class RippleController : public Engine::Behaviour {
public:
    static constexpr float maxOffset = 10.0f;

protected:
    void Start() override;
};

} // namespace Brenvik

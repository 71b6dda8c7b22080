#pragma once

#include "engine/scene/Behaviour.h"

namespace Brenvik {

// A particle system as the puzzle uses it. The engine's particle component sits behind this
// once it exists; the content wires one per effect.
class ParticleLink : public Engine::Behaviour {
public:
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Emit(int count) = 0;

protected:
    ParticleLink() = default;
};

} // namespace Brenvik

#pragma once

#include "brenvik/presentation/ParticleLink.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Brenvik {

// Puts an engine particle system behind the puzzle's particle effects.
class EngineParticleLink : public ParticleLink {
public:
    explicit EngineParticleLink(Engine::ParticleSystem* system) : _system(system) {}

    void Play() override;
    void Stop() override;
    void Emit(int count) override;

private:
    Engine::Handle<Engine::ParticleSystem> _system;
};

} // namespace Brenvik

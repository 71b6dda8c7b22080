/*
 * Passes each effect call on to the engine particle system while its handle is set, and otherwise
 * drops it silently.
 */
#include "brenvik/presentation/EngineParticleLink.h"

#include "engine/particles/ParticleSystem.h"

namespace Brenvik {

void EngineParticleLink::Play() {
    if (_system) {
        _system->Play();
    }
}

void EngineParticleLink::Stop() {
    if (_system) {
        _system->Stop();
    }
}

void EngineParticleLink::Emit(int count) {
    if (_system) {
        _system->Emit(count);
    }
}

} // namespace Brenvik

/*
 * Answers the nest animation's event with a sound and a burst of particles, linked by the
 * receiver's event name.
 */
#include "brenvik/presentation/SeedEmitter.h"

#include "brenvik/presentation/GameAudioLink.h"
#include "brenvik/presentation/OneShotSound.h"
#include "brenvik/presentation/ParticleLink.h"

namespace Brenvik {

SeedEmitter::SeedEmitter(ParticleLink* system) : _system(system) {}

void SeedEmitter::Awake() { RegisterAnimationEvent("SpewSeeds", [this] { SpewSeeds(); }); }

void SeedEmitter::SetSystem(ParticleLink* system) { _system = system; }

void SeedEmitter::SpewSeeds() {
    // Comes before the test, so a nest without particles is still heard.
    GameAudioLink::Play(OneShotSound::Seeds);
    if (_system) {
        _system->Emit(seedCount);
    }
}

} // namespace Brenvik

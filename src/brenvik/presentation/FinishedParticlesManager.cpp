/*
 * Plays the victory effect through one shared instance, which Awake sets.
 */
#include "brenvik/presentation/FinishedParticlesManager.h"

#include "brenvik/presentation/ParticleLink.h"
#include "engine/scene/GameObject.h"

namespace Brenvik {

Engine::Handle<FinishedParticlesManager> FinishedParticlesManager::instance;

FinishedParticlesManager::FinishedParticlesManager(ParticleLink* particles) : _particles(particles) {}

void FinishedParticlesManager::SetParticles(ParticleLink* particles) { _particles = particles; }

void FinishedParticlesManager::Awake() {
    // A later instance replaces the earlier one and destroys its whole game object. The comparison
    // with this keeps an instance that is already current from destroying itself.
    if (FinishedParticlesManager* older = instance.Get(); older != nullptr && older != this) {
        Engine::Destroy(older->GameObject());
    }
    instance = this;
}

void FinishedParticlesManager::PlayAnim() {
    if (_particles) {
        _particles->Play();
    }
}

} // namespace Brenvik

/*
 * Declares a behaviour reached through a static handle, whose particles can come with the
 * constructor or be set later.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Brenvik {

class ParticleLink;

// The victory particles of the puzzle scene.
class FinishedParticlesManager : public Engine::Behaviour {
public:
    // Null until an instance has run Awake, so callers must check it.
    static FinishedParticlesManager* Instance() { return instance.Get(); }

    explicit FinishedParticlesManager(ParticleLink* particles = nullptr);
    void SetParticles(ParticleLink* particles);
    void PlayAnim();

protected:
    void Awake() override;

private:
    static Engine::Handle<FinishedParticlesManager> instance;

    // May be empty, in which case PlayAnim does nothing.
    Engine::Handle<ParticleLink> _particles;
};

} // namespace Brenvik

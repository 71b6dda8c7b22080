#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Brenvik {

class ParticleLink;

// The seeds a nest spews when its neighbours turn into enemies (an event of its animation).
// Called by the nest animation's event "SpewSeeds".
class SeedEmitter : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr int seedCount = 6;

    explicit SeedEmitter(ParticleLink* system = nullptr);
    void SetSystem(ParticleLink* system);
    void SpewSeeds();

protected:
    void Awake() override;

private:
    Engine::Handle<ParticleLink> _system;
};

} // namespace Brenvik

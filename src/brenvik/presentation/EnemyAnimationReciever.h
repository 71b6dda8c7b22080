#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"

namespace Brenvik {

// Receives the animated enemy's animation events ("IdleEnd", "PlayNomSound",
// "PlaySplashSound"); sits next to its animator.
class EnemyAnimationReciever : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    void IdleEnd();
    void PlayNomSound();
    void PlaySplashSound();

protected:
    void Awake() override;
};

} // namespace Brenvik

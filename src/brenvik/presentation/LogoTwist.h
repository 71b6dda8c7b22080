#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Brenvik {

class AnimatorLink;

// Twists the title logo right, then left, and so on, after random pauses.
class LogoTwist : public Engine::Behaviour {
public:
    LogoTwist(AnimatorLink* anim, float minDelay, float maxDelay);

protected:
    void Start() override;

private:
    Engine::Routine Twist();

    float _minDelay;
    float _maxDelay;
    Engine::Handle<AnimatorLink> _anim;
    bool _doLeft = false;
};

} // namespace Brenvik

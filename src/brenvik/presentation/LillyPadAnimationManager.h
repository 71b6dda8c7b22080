#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Brenvik {

class AnimatorLink;

// The lily pads' idle animations: one random registered pad idles at a time, and each finished
// idle leads, after a pause of whole seconds, to the next one on a random pad.
// The pad's animation ends with the event "AnimationEnded".
class LillyPadAnimationManager : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    LillyPadAnimationManager() = default;
    LillyPadAnimationManager(int minSeconds, int maxSeconds) : _maxSeconds(maxSeconds), _minSeconds(minSeconds) {}

    // Registers the animator on this pad's object.
    void Setup();
    // The event at the end of a pad's idle animation.
    void AnimationEnded();

    static void ResetList();
    static void PlayAnimation();
    static std::size_t RegisteredCount();

protected:
    void Awake() override;

private:
    Engine::Routine Pause();

    static std::vector<Engine::Handle<AnimatorLink>> animators;

    int _maxSeconds = 6;
    int _minSeconds = 2;
};

} // namespace Brenvik

/*
 * Runs an endless routine from Start that waits a random time, fires one side's trigger and then
 * switches sides.
 */
#include "brenvik/presentation/LogoTwist.h"

#include "brenvik/presentation/AnimatorLink.h"
#include "engine/random/Random.h"

namespace Brenvik {

LogoTwist::LogoTwist(AnimatorLink* anim, float minDelay, float maxDelay)
    : _minDelay(minDelay), _maxDelay(maxDelay), _anim(anim) {}

void LogoTwist::Start() { StartRoutine(Twist()); }

Engine::Routine LogoTwist::Twist() {
    for (;;) {
        co_await Engine::WaitForSeconds(Engine::Random::Range(_minDelay, _maxDelay));
        if (_anim) {
            // Clears the opposite trigger first, so one still pending from the last twist cannot
            // fire after this one.
            _anim->ResetTrigger(_doLeft ? "Right" : "Left");
            _anim->SetTrigger(_doLeft ? "Left" : "Right");
        }
        _doLeft = !_doLeft;
    }
}

} // namespace Brenvik

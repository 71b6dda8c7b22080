/*
 * Runs a chain of idles over an animator list shared by all pads: PlayAnimation triggers one pad,
 * the end event starts Pause on the object that received it, and Pause calls PlayAnimation again.
 * Neither Awake nor Setup starts the chain, so PlayAnimation has to be called once after pads have
 * registered.
 */
#include "brenvik/presentation/LillyPadAnimationManager.h"

#include "brenvik/presentation/AnimatorLink.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Brenvik {

std::vector<Engine::Handle<AnimatorLink>> LillyPadAnimationManager::animators;

void LillyPadAnimationManager::Awake() { RegisterAnimationEvent("AnimationEnded", [this] { AnimationEnded(); }); }

void LillyPadAnimationManager::Setup() {
    // A second Setup on the same pad lists its animator twice and doubles its chance of being
    // picked.
    if (AnimatorLink* animator = GetComponent<AnimatorLink>()) {
        animators.emplace_back(animator);
    }
}

void LillyPadAnimationManager::ResetList() { animators.clear(); }

std::size_t LillyPadAnimationManager::RegisteredCount() {
    return static_cast<std::size_t>(
        std::count_if(animators.begin(), animators.end(), [](const Engine::Handle<AnimatorLink>& a) { return bool(a); }));
}

void LillyPadAnimationManager::PlayAnimation() {
    // Pads destroyed since they registered no longer take part.
    std::erase_if(animators, [](const Engine::Handle<AnimatorLink>& a) { return !a; });
    // With no pad left, no trigger is set and the chain stops here.
    if (animators.empty()) {
        return;
    }
    AnimatorLink& animator = *animators[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(animators.size())))];
    animator.ResetTrigger("Idle");
    animator.SetTrigger("Idle");
}

void LillyPadAnimationManager::AnimationEnded() { StartRoutine(Pause()); }

Engine::Routine LillyPadAnimationManager::Pause() {
    co_await Engine::WaitForSeconds(static_cast<float>(Engine::Random::Range(_minSeconds, _maxSeconds)));
    PlayAnimation();
}

} // namespace Brenvik

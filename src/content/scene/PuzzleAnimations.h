#pragma once

#include "engine/animation/AnimatorController.h"

#include <memory>

namespace Content {

// The animators of the puzzle scene, built once and shared by every copy: the lily pads' idle,
// the nest's spawning, the creatures' idle and catch, the dragonfly's flight and death.
class PuzzleAnimations {
public:
    // Events the clips fire, and the float properties they drive through bound setters.
    static constexpr const char* padIdleEnded = "AnimationEnded";
    static constexpr const char* nestSpew = "SpewSeeds";
    static constexpr const char* idleEnd = "IdleEnd";
    static constexpr const char* nomSound = "PlayNomSound";
    static constexpr const char* splashSound = "PlaySplashSound";
    static constexpr const char* reach = "reach";
    static constexpr const char* splash = "splash";

    // Trigger "Idle": a slow turn and swell, ending with AnimationEnded.
    static std::shared_ptr<const Engine::AnimatorController> LilyPad();
    // Trigger "Spawn": the nest heaves and throws its seeds (SpewSeeds).
    static std::shared_ptr<const Engine::AnimatorController> Nest();
    // Idle ending with IdleEnd, over and over; bool "Catch" lunges with PlayNomSound and
    // PlaySplashSound.
    static std::shared_ptr<const Engine::AnimatorController> AnimatedEnemy();
    // Float "Blend": 0 and 1 the two flight looks, 2 the victory flight; bool "Die".
    static std::shared_ptr<const Engine::AnimatorController> Dragonfly();

    // Seconds since death to the fraction of the way to the catcher.
    static float DeathPosition(float seconds);
};

} // namespace Content

/*
 * Checks the small effects around the board: idling lily pads, the nest's seeds, the twisting logo
 * and the victory particles. Each test triggers an effect and counts what reaches an animator, a
 * particle double or the audio double. Lily pads register in a static list that outlives a scene,
 * so tests that work on the list directly reset it first. Timings count frames of a fixed clock,
 * 60 to the second.
 */
#include "brenvik/game/PuzzleScene.h"

#include "brenvik/presentation/LogoTwist.h"
#include "brenvik/presentation/SeedEmitter.h"

#include <gtest/gtest.h>

namespace {

using namespace PuzzleTest;
using Brenvik::LillyPadAnimationManager;
using Brenvik::ParameterAnimator;

// Adds up triggers over every animator below the master's object, so it counts idles on the board
// as a whole and does not tell which pad was chosen.
int IdleTriggersSet(const PuzzleScene& scene) {
    int count = 0;
    for (auto* animator : scene.master->GameObject().GetComponentsInChildren<ParameterAnimator>()) {
        count += animator->TriggerCount("Idle");
    }
    return count;
}

TEST(LillyPads, ABuiltLevelIdlesOnePadAndARebuiltOneOnlyItsOwn) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}})};
    scene.Load();
    // A board of radius 2 has 1 + 6 + 12 = 19 pads. The same count after rebuilding shows that the
    // old pads left the list; otherwise it would be 38.
    EXPECT_EQ(LillyPadAnimationManager::RegisteredCount(), 19u);
    EXPECT_EQ(IdleTriggersSet(scene), 1);
    scene.master->ClearBoard();
    scene.runtime.RunFrame();
    scene.master->BuildBoard();
    EXPECT_EQ(LillyPadAnimationManager::RegisteredCount(), 19u);
    EXPECT_EQ(IdleTriggersSet(scene), 1) << "the new board's pads only";
}

TEST(LillyPads, PlayingWithNoPadsDoesNothing) {
    LillyPadAnimationManager::ResetList();
    // A random pick from an empty list has no valid index, so the empty case has to return early.
    LillyPadAnimationManager::PlayAnimation();
    EXPECT_EQ(LillyPadAnimationManager::RegisteredCount(), 0u);
}

TEST(LillyPads, AFinishedIdleLeadsToTheNextAfterWholeSeconds) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    // Emptying the list makes this pad the sole candidate, so each following idle must land on it.
    LillyPadAnimationManager::ResetList();
    Engine::GameObject& pad = Engine::GameObject::Create("Pad");
    auto& animator = pad.AddComponent<ParameterAnimator>();
    // With the upper bound one above the lower, the pause is always two seconds.
    auto& manager = pad.AddComponent<LillyPadAnimationManager>(2, 3);
    manager.Setup();
    // The pause is 120 frames: nothing may happen after 119, and the idle comes on the next one.
    // Round 1 expects a count of 0 before that, so Setup alone does not start an idle.
    for (int round = 1; round <= 3; ++round) {
        manager.AnimationEnded();
        runtime.RunFrames(119);
        EXPECT_EQ(animator.TriggerCount("Idle"), round - 1);
        runtime.RunFrame();
        EXPECT_EQ(animator.TriggerCount("Idle"), round);
    }
    // The list is static and outlasts this runtime, so the pad is taken out before both go away.
    LillyPadAnimationManager::ResetList();
}

TEST(Seeds, SpewingPlaysTheSeedSoundThenEmitsSixAndStaysSilentWithoutAudio) {
    PuzzleScene scene{HexLevel(1, {1, -1}, {{{-1, 0}, PawnType::Dragonfly}})};
    Engine::GameObject& nest = Engine::GameObject::Create("Seeds");
    auto& particles = nest.AddComponent<CountingParticles>();
    auto& seeds = nest.AddComponent<Brenvik::SeedEmitter>(&particles);
    seeds.SpewSeeds();
    EXPECT_EQ(scene.audio.played, std::vector<int>{5});
    EXPECT_EQ(particles.emitted, 6);
    // With the static audio link cleared, the sound is skipped but the seeds must still come: 6 +
    // 6 = 12.
    Brenvik::GameAudioLink::current = nullptr;
    seeds.SpewSeeds();
    EXPECT_EQ(particles.emitted, 12);
}

TEST(Logo, TwistsGoRightFirstAndThenAlternate) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::GameObject& logo = Engine::GameObject::Create("Logo");
    auto& animator = logo.AddComponent<ParameterAnimator>();
    // Both timing values are 1, so the twists come one second apart and the test does not depend
    // on chance.
    logo.AddComponent<Brenvik::LogoTwist>(&animator, 1.0f, 1.0f);
    // One frame more than a second, so the first twist has surely happened. The later steps of 60
    // keep that offset, giving right, left, right after 181 frames.
    runtime.RunFrames(61);
    EXPECT_TRUE(animator.IsTriggerSet("Right"));
    EXPECT_FALSE(animator.IsTriggerSet("Left"));
    runtime.RunFrames(60);
    EXPECT_TRUE(animator.IsTriggerSet("Left"));
    EXPECT_FALSE(animator.IsTriggerSet("Right")) << "each twist clears the other trigger";
    runtime.RunFrames(60);
    EXPECT_EQ(animator.TriggerCount("Right"), 2);
    EXPECT_EQ(animator.TriggerCount("Left"), 1);
}

TEST(VictoryParticles, TheNewestManagerReplacesTheOlderAndPlaysItsParticles) {
    PuzzleScene scene{HexLevel(1, {1, -1}, {{{-1, 0}, PawnType::Dragonfly}})};
    Engine::GameObject& object = Engine::GameObject::Create("Particles 2");
    auto& particles = object.AddComponent<CountingParticles>();
    auto& manager = object.AddComponent<Brenvik::FinishedParticlesManager>(&particles);
    EXPECT_EQ(Brenvik::FinishedParticlesManager::Instance(), &manager);
    // The scene came with a manager of its own; its whole object is destroyed when the newer one
    // takes over Instance.
    EXPECT_TRUE(scene.particles->GameObject().IsDestroyed());
    manager.PlayAnim();
    EXPECT_EQ(particles.plays, 1);
}

} // namespace

/*
 * Builds the motion of the puzzle scene out of short key lists. Smooth and Wave turn keys into
 * curves, Pose, OnTrigger and AtEnd supply the resting states and the common transitions, and each
 * controller function joins these into one state machine. A controller is made on the first call
 * and the same pointer is handed out afterwards, so nothing in it may depend on a single object.
 * What a clip cannot do to a transform leaves through named events and float properties, which the
 * scene's objects take up.
 */
#include "content/scene/PuzzleAnimations.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"

#include <cmath>
#include <vector>

namespace Content {

namespace {

using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::AnimatorCondition;
using Engine::AnimatorTransition;
using Engine::Keyframe;

struct Key {
    float time;
    float value;
};

// Smooth through the keys (slopes from the neighbours); a looping curve takes the same slope
// at both ends, so its seam never shows.
AnimationCurve Smooth(const std::vector<Key>& keys, bool loop = false) {
    std::vector<Keyframe> frames;
    const std::size_t n = keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        float slope = 0.0f;
        if (i > 0 && i + 1 < n) {
            // The slope across both neighbours: the pad's turn at 0.6 s gets (-5 - 0) / (1.3 - 0),
            // about -3.8 degrees a second. Key times must rise, or this divides by zero. A key
            // next to a flat stretch gets a slope too, so a curve can swing slightly past its key
            // values.
            slope = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
        } else if (loop && n > 2) {
            const float period = keys[n - 1].time - keys[0].time;
            // The neighbour before the first key is the last but one, a period earlier. With a
            // period of 3.2 and nine keys that is 0.4 - 2.8 + 3.2 = 0.8 s, the same span as
            // between inner neighbours. The first and last values must agree for the seam to
            // close. Without loop the end slopes stay 0, so the motion starts and stops gently.
            slope = (keys[1].value - keys[n - 2].value) / (keys[1].time - keys[n - 2].time + period);
        }
        frames.push_back({keys[i].time, keys[i].value, slope, slope});
    }
    return AnimationCurve(std::move(frames));
}

// One full circle of a sine over the period, sampled every eighth of a turn; phaseQuarter
// shifts it by quarter turns (1: a cosine).
AnimationCurve Wave(float period, float amplitude, float phaseQuarter = 0.0f, float offset = 0.0f) {
    std::vector<Key> keys;
    // Nine keys for eight steps: the last repeats the first value a full period later, as the
    // looping slope needs.
    for (int i = 0; i <= 8; ++i) {
        const float turn = static_cast<float>(i) / 8.0f;
        keys.push_back({period * turn, offset + amplitude * std::sin((turn + phaseQuarter * 0.25f) * 6.2831853f)});
    }
    return Smooth(keys, true);
}

// A clip with no curves and no length, for states that just wait.
std::shared_ptr<AnimationClip> Pose(const char* name) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(0.0f);
    return clip;
}

AnimatorTransition OnTrigger(const char* from, const char* to, const char* trigger, float fade = 0.1f) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = {AnimatorCondition::Triggered(trigger)};
    t.duration = fade;
    return t;
}

// Leaves the state when its clip has played through, with no condition. Allowing a transition to
// the same state is what lets AnimatedEnemy restart its idle this way.
AnimatorTransition AtEnd(const char* from, const char* to, float fade = 0.15f) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    t.duration = fade;
    t.canTransitionToSelf = true;
    return t;
}

} // namespace

// Both clip curves begin and end at turn 0 and scale 1, the resting pose, so the transitions need
// no fade. The event sits on the last key, at 2 s.
std::shared_ptr<const Engine::AnimatorController> PuzzleAnimations::LilyPad() {
    static const auto controller = [] {
        auto idle = std::make_shared<AnimationClip>("PadIdle");
        idle->SetCurve(AnimationClip::RotationY, Smooth({{0.0f, 0.0f}, {0.6f, 9.0f}, {1.3f, -5.0f}, {2.0f, 0.0f}}));
        idle->SetUniformScale(Smooth({{0.0f, 1.0f}, {0.5f, 1.06f}, {1.1f, 0.97f}, {1.6f, 1.02f}, {2.0f, 1.0f}}));
        idle->AddEvent(2.0f, padIdleEnded);
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddTrigger("Idle");
        c->AddState("Rest", Pose("PadRest"));
        c->AddState("Idle", idle);
        c->AddTransition(OnTrigger("Rest", "Idle", "Idle", 0.0f));
        c->AddTransition(AtEnd("Idle", "Rest", 0.0f));
        return c;
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> PuzzleAnimations::Nest() {
    static const auto controller = [] {
        auto spawn = std::make_shared<AnimationClip>("NestSpawn");
        spawn->SetUniformScale(Smooth({{0.0f, 1.0f}, {0.35f, 1.2f}, {0.6f, 0.92f}, {0.9f, 1.04f}, {1.2f, 1.0f}}));
        spawn->SetCurve(AnimationClip::RotationY, Smooth({{0.0f, 0.0f}, {0.3f, -12.0f}, {0.6f, 8.0f}, {1.2f, 0.0f}}));
        // Between the peak of the swell at 0.35 s and the squeeze at 0.6 s, so the seeds leave
        // while the nest contracts.
        spawn->AddEvent(0.45f, nestSpew);
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddTrigger("Spawn");
        c->AddState("Rest", Pose("NestRest"));
        c->AddState("Spawn", spawn);
        c->AddTransition(OnTrigger("Rest", "Spawn", "Spawn", 0.0f));
        c->AddTransition(AtEnd("Spawn", "Rest", 0.0f));
        return c;
    }();
    return controller;
}

// The idle repeats by a transition to itself, and each pass fires IdleEnd at its end. The catch
// draws back, lunges to 0.32 at 0.45 s and returns; nothing leads out of it, so a catcher does not
// go back to idling.
std::shared_ptr<const Engine::AnimatorController> PuzzleAnimations::AnimatedEnemy() {
    static const auto controller = [] {
        auto idle = std::make_shared<AnimationClip>("EnemyIdle");
        idle->SetCurve(AnimationClip::RotationY, Smooth({{0.0f, 0.0f}, {0.7f, -14.0f}, {1.5f, 10.0f}, {2.4f, 0.0f}}));
        idle->SetUniformScale(Smooth({{0.0f, 1.0f}, {1.6f, 1.0f}, {1.8f, 1.1f}, {2.0f, 0.96f}, {2.4f, 1.0f}}));
        idle->AddEvent(2.4f, idleEnd);
        auto snap = std::make_shared<AnimationClip>("EnemyCatch");
        snap->SetCurve(AnimationClip::PositionZ, Smooth({{0.0f, 0.0f}, {0.25f, -0.08f}, {0.45f, 0.32f}, {0.8f, 0.12f}, {1.2f, 0.0f}}));
        snap->SetUniformScale(Smooth({{0.0f, 1.0f}, {0.25f, 0.92f}, {0.45f, 1.25f}, {0.8f, 1.1f}, {1.2f, 1.0f}}));
        // Stretches out together with the lunge, both at their peak at 0.45 s. The slope at 0.3 s
        // is 1 / 0.45, about 2.2, so the curve dips below 0 just before it; whoever binds this
        // property must cope with that.
        snap->SetCurve(reach, Smooth({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.45f, 1.0f}, {0.7f, 0.0f}, {1.2f, 0.0f}}));
        snap->SetCurve(splash, Smooth({{0.0f, 0.0f}, {0.6f, 0.0f}, {1.4f, 1.0f}}));
        snap->AddEvent(0.42f, nomSound);
        snap->AddEvent(0.62f, splashSound);
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddBool("Catch");
        c->AddState("Idle", idle);
        c->AddState("Catch", snap);
        c->AddTransition(AtEnd("Idle", "Idle", 0.0f));
        // Names no state to come from, so the catch is not tied to the end of an idle pass.
        AnimatorTransition catching;
        catching.to = "Catch";
        catching.conditions = {AnimatorCondition::BoolIs("Catch", true)};
        catching.duration = 0.05f;
        c->AddTransition(catching);
        return c;
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> PuzzleAnimations::Dragonfly() {
    static const auto controller = [] {
        auto hover = std::make_shared<AnimationClip>("DragonflyHover", true);
        hover->SetCurve(AnimationClip::PositionX, Wave(3.2f, 0.05f));
        hover->SetCurve(AnimationClip::PositionZ, Wave(3.2f, 0.04f, 1.0f));
        hover->SetCurve(AnimationClip::RotationY, Wave(3.2f, 5.0f, 2.0f));
        hover->SetUniformScale(Wave(1.6f, 0.02f, 0.0f, 1.0f));
        auto dart = std::make_shared<AnimationClip>("DragonflyDart", true);
        dart->SetCurve(AnimationClip::PositionX, Wave(2.4f, 0.14f));
        dart->SetCurve(AnimationClip::PositionZ, Wave(1.2f, 0.07f));
        dart->SetCurve(AnimationClip::RotationY, Wave(2.4f, 16.0f, 1.0f));
        dart->SetUniformScale(Wave(2.4f, 0.04f, 1.0f, 1.04f));
        // The victory flight: a rising loop round the finish, wings catching the light.
        auto victory = std::make_shared<AnimationClip>("DragonflyVictory", true);
        victory->SetCurve(AnimationClip::PositionX, Wave(2.0f, 0.42f));
        victory->SetCurve(AnimationClip::PositionZ, Wave(2.0f, 0.42f, 1.0f));
        victory->SetCurve(AnimationClip::PositionY, Wave(1.0f, 0.05f, 0.0f, 0.3f));
        // Keeps the nose along the circle: at 0 s the flight is at the top moving right, heading
        // 90, and at 1 s at the bottom moving left, heading 270. The end, 450, is 90 again after a
        // whole turn, so the seam does not show.
        victory->SetCurve(AnimationClip::RotationY, Smooth({{0.0f, 90.0f}, {1.0f, 270.0f}, {2.0f, 450.0f}}));
        victory->SetUniformScale(Wave(1.0f, 0.06f, 0.0f, 1.3f));
        auto death = std::make_shared<AnimationClip>("DragonflyDeath");
        death->SetCurve(AnimationClip::RotationY, Smooth({{0.0f, 0.0f}, {1.2f, 420.0f}}));
        death->SetUniformScale(Smooth({{0.0f, 1.0f}, {0.3f, 1.1f}, {1.2f, 0.45f}}));
        // The fade ends at 1.3 s, after DeathPosition has reached the catcher at 1.1 s, so the
        // dragonfly arrives before it is gone.
        death->SetCurve(AnimationClip::Opacity, Smooth({{0.0f, 1.0f}, {0.7f, 1.0f}, {1.3f, 0.0f}}));
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddFloat("Blend");
        c->AddBool("Die");
        // One state for all flying: the blend value mixes the looks, so no transitions between
        // them are needed.
        c->AddBlendState("Flight", "Blend", {{0.0f, hover}, {1.0f, dart}, {2.0f, victory}});
        c->AddState("Death", death);
        // Like the catch, it starts from no named state and has no way back.
        AnimatorTransition dying;
        dying.to = "Death";
        dying.conditions = {AnimatorCondition::BoolIs("Die", true)};
        dying.duration = 0.1f;
        c->AddTransition(dying);
        return c;
    }();
    return controller;
}

float PuzzleAnimations::DeathPosition(float seconds) {
    // The catcher pulls the dragonfly in: slow at first, then quickly, settling at the end.
    static const AnimationCurve curve = Smooth({{0.0f, 0.0f}, {0.35f, 0.08f}, {0.8f, 0.85f}, {1.1f, 1.0f}});
    return curve.Evaluate(seconds);
}

} // namespace Content

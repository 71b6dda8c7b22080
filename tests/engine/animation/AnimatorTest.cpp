/*
 * Runs an Animator on a real object inside a Runtime, frame by frame, and checks its state, the
 * pose it writes and the events it sends. Each test builds a controller of parameters, states and
 * transitions, hands it to Make, then changes parameters and runs frames; a change of state shows
 * only after a frame has run. The tests count in frames of 1/60 s, so a 0.5 s clip lasts 30. The
 * fixture shares one object, one listener and a list of logged warnings. The damped float tests at
 * the end run no frames and pass the time step to SetFloat themselves.
 */
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

constexpr float Step = 1.0f / 60.0f;

// Records the events it is sent, in order, the way a game component would handle them.
class Listener : public Behaviour, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    void Listen(const std::string& name) {
        // The name is captured by value because the callback is run long after this call has
        // returned and its argument may be gone.
        RegisterAnimationEvent(name, [this, name] { heard.push_back(name); });
    }
};

// The curve is a straight line from 0 to endX, so the object's x position tells how far into the
// clip the animator is.
std::shared_ptr<AnimationClip> MoveClip(const std::string& name, float length, bool loop, float endX = 1.0f) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetCurve(AnimationClip::PositionX, AnimationCurve::Linear(0.0f, 0.0f, length, endX));
    return clip;
}

int Count(const std::vector<std::string>& list, const std::string& name) {
    int n = 0;
    for (const std::string& item : list) {
        n += item == name ? 1 : 0;
    }
    return n;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members are built in the order declared: the runtime must exist before the object is
    // created, and the object before the listener is added to it.
    Runtime runtime;
    GameObject& object = GameObject::Create("pad");
    Listener& listener = object.AddComponent<Listener>();
    std::vector<std::string> warnings;

    void SetUp() override {
        // Only warnings logged from here on are collected; the fixture's members, and those of a
        // derived fixture, are built earlier. The tests rely on the sink still receiving lines
        // while the log is muted.
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) {
                warnings.emplace_back(line);
            }
        });
        Log::SetMuted(true);
    }
    void TearDown() override {
        // The sink holds this, and warnings is destroyed before the runtime, so a line logged
        // while the runtime shuts down would otherwise be written to a dead vector.
        Log::SetSink({});
        Log::SetMuted(false);
    }

    Animator& Make(std::shared_ptr<AnimatorController> controller) {
        return object.AddComponent<Animator>(std::move(controller));
    }
};

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Left").AddTrigger("Idle");
    controller->AddState("Idle", MoveClip("idle", 1.0f, true)).AddState("Left", MoveClip("left", 1.0f, true));
    controller->AddTransition({"Idle", "Left", {AnimatorCondition::Triggered("Left")}});
    controller->AddTransition({"Left", "Idle", {AnimatorCondition::Triggered("Idle")}});
    Animator& animator = Make(controller);

    // No start state is named: the animator begins in the state added first, which the other tests
    // rely on too.
    runtime.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("Left");
    // Set twice before it is taken: still one transition, and nothing left over.
    animator.SetTrigger("Left");
    runtime.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Left");
    EXPECT_FALSE(animator.GetTrigger("Left"));

    // A trigger no transition of the current state tests waits until one does.
    animator.SetTrigger("Left");
    runtime.RunFrames(3);
    EXPECT_EQ(animator.CurrentStateName(), "Left");
    EXPECT_TRUE(animator.GetTrigger("Left"));
    // Without the reset, the pending trigger would carry the animator from Idle straight back to
    // Left in the two frames checked at the end.
    animator.ResetTrigger("Left");
    animator.SetTrigger("Idle");
    runtime.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    runtime.RunFrames(2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "a reset trigger must not fire later";
}

TEST_F(AnimatorTest, BoolAndFloatConditionsFollowTheirParameters) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Die").AddFloat("Speed");
    controller->AddState("Fly", MoveClip("fly", 1.0f, true))
        .AddState("Dead", MoveClip("dead", 1.0f, false))
        .AddState("Fast", MoveClip("fast", 1.0f, true));
    // An empty source name stands for any state, so this one transition reaches Dead from both Fly
    // and Fast.
    controller->AddTransition({"", "Dead", {AnimatorCondition::BoolIs("Die", true)}});
    controller->AddTransition({"Dead", "Fly", {AnimatorCondition::BoolIs("Die", false)}});
    controller->AddTransition({"Fly", "Fast", {AnimatorCondition::Greater("Speed", 2.0f)}});
    controller->AddTransition({"Fast", "Fly", {AnimatorCondition::Less("Speed", 1.0f)}});
    Animator& animator = Make(controller);

    struct Move {
        const char* parameter;
        float value;
        const char* expectedState;
    };
    // The order of the rows matters, as each starts in the state the row before it left. Speed 1.0
    // keeps Fast only because 2.5 led there and Less is strict, so the gap between 1 and 2 holds
    // whichever state is current.
    const std::vector<Move> moves = {
        {"Speed", 2.0f, "Fly"},  // not greater
        {"Speed", 2.5f, "Fast"}, {"Speed", 1.0f, "Fast"}, // not less
        {"Speed", 0.5f, "Fly"},  {"Die", 1.0f, "Dead"},
        {"Die", 1.0f, "Dead"},   // a held bool does not re-enter from any state
        {"Die", 0.0f, "Fly"},
    };
    for (const Move& move : moves) {
        if (std::string(move.parameter) == "Die") {
            animator.SetBool("Die", move.value != 0.0f);
        } else {
            animator.SetFloat("Speed", move.value);
        }
        runtime.RunFrames(2);
        EXPECT_EQ(animator.CurrentStateName(), move.expectedState) << move.parameter << " = " << move.value;
    }
}

TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheEndOfTheClip) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Spawn");
    controller->AddState("Spawn", MoveClip("spawn", 0.5f, false)).AddState("Idle", MoveClip("idle", 1.0f, true));
    // There are no conditions; true and 1.0 let the transition fire when one whole pass of the
    // clip has been played.
    controller->AddTransition({"Spawn", "Idle", {}, true, 1.0f});
    Animator& animator = Make(controller);

    runtime.RunFrames(29); // 29/60 s of a 0.5 s clip
    EXPECT_EQ(animator.CurrentStateName(), "Spawn");
    // The first frame already moves the clip on by a full step, so 29 frames give 29/60 s, or
    // 29/30 of the way to x = 1.
    EXPECT_NEAR(object.Transform().LocalPosition().x, 29.0f / 30.0f, 1e-4f);
    runtime.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeOnALoopIsMetOncePerPass) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Leave");
    controller->AddState("Loop", MoveClip("loop", 1.0f, true)).AddState("Out", MoveClip("out", 1.0f, true));
    // Leave only at the middle of a pass, even when the bool is set just after it.
    controller->AddTransition({"Loop", "Out", {AnimatorCondition::BoolIs("Leave", true)}, true, 0.5f});
    Animator& animator = Make(controller);

    // At frame 40 the pass is at 0.67. A test for merely being past 0.5 would leave on the next
    // frame, whereas the mark has to be crossed again, at frame 90.
    runtime.RunFrames(40); // past the first middle
    animator.SetBool("Leave", true);
    runtime.RunFrames(49); // 89 frames: 1.483 passes
    EXPECT_EQ(animator.CurrentStateName(), "Loop");
    runtime.RunFrame(); // 90 frames: 1.5 passes
    EXPECT_EQ(animator.CurrentStateName(), "Out");
}

TEST_F(AnimatorTest, EventsReachEveryReceiverOncePerPass) {
    auto idle = MoveClip("idle", 1.0f, true);
    idle->AddEvent(0.0f, "Start").AddEvent(1.0f, "IdleEnd");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", idle);
    Animator& animator = Make(controller);
    listener.Listen("Start");
    listener.Listen("IdleEnd");
    // The second listener does not register Start, and still no warning is expected below: one
    // receiver that handles an event is enough.
    Listener& second = object.AddComponent<Listener>();
    second.Listen("IdleEnd");

    runtime.RunFrames(59);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"Start"});
    runtime.RunFrame(); // end of the first pass
    EXPECT_EQ(Count(listener.heard, "IdleEnd"), 1);
    runtime.RunFrames(120); // two more passes
    EXPECT_EQ(Count(listener.heard, "IdleEnd"), 3);
    EXPECT_EQ(Count(second.heard, "IdleEnd"), 3);
    // A pass starts where the last one ended: frame 180 ends the third and begins the fourth.
    EXPECT_EQ(Count(listener.heard, "Start"), 4);
    EXPECT_TRUE(warnings.empty());

    // A step spanning several passes still sends one event per pass passed.
    animator.Advance(2.0f);
    EXPECT_EQ(Count(listener.heard, "IdleEnd"), 5);
    EXPECT_EQ(Count(listener.heard, "Start"), 6);
}

TEST_F(AnimatorTest, AnEventOnANonLoopingClipIsSentOnceAndUnheardOnesAreReported) {
    auto clip = MoveClip("splash", 0.5f, false);
    // The second event lies exactly at the end of the clip, where a clip that does not loop stops,
    // and must still be sent.
    clip->AddEvent(0.25f, "PlaySplashSound").AddEvent(0.5f, "Nobody");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Splash", clip);
    Make(controller);
    listener.Listen("PlaySplashSound");

    runtime.RunFrames(120);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"PlaySplashSound"});
    // This has to be an assertion that ends the test, because front() on an empty vector is
    // undefined. Two seconds are run, so a report repeated on each frame at the clip's end would
    // show here.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("Nobody"), std::string::npos);
}

TEST_F(AnimatorTest, PlayingOnceLastsUntilTheClipEndsOrTheFadeIsDone) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Pop");
    controller->AddTrigger("Back");
    controller->AddState("Idle", MoveClip("idle", 1.0f, true)).AddState("Pop", MoveClip("pop", 0.5f, false));
    controller->AddTransition({"Idle", "Pop", {AnimatorCondition::Triggered("Pop")}});
    AnimatorTransition back{"Pop", "Idle", {AnimatorCondition::Triggered("Back")}};
    back.duration = 0.25f;
    controller->AddTransition(back);
    Animator& animator = Make(controller);

    runtime.RunFrames(120);
    // The flag means that something will finish by itself, so a loop does not set it, however long
    // it has been running.
    EXPECT_FALSE(animator.IsPlayingOnce()) << "a loop runs on forever";
    animator.SetTrigger("Pop");
    runtime.RunFrame();
    EXPECT_TRUE(animator.IsPlayingOnce());
    // The checks stand on either side of the end of the 30 frame clip: 29 frames after the
    // trigger, then 31.
    runtime.RunFrames(28);
    EXPECT_TRUE(animator.IsPlayingOnce()) << "29/60 s into a 0.5 s clip";
    runtime.RunFrames(2);
    EXPECT_FALSE(animator.IsPlayingOnce()) << "the clip stands at its end";
    animator.SetTrigger("Back");
    runtime.RunFrame();
    EXPECT_TRUE(animator.IsPlayingOnce()) << "fading back into the loop";
    // The fade takes 0.25 s, or 15 frames after the one that started it. Once it is over only the
    // loop is left.
    runtime.RunFrames(15);
    EXPECT_FALSE(animator.IsPlayingOnce());
}

TEST_F(AnimatorTest, AClipThatRestartsItselfAtItsEndIsNoPlayingOnce) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", MoveClip("idle", 0.5f, false));
    // A transition from the state to itself at the end of the clip makes it loop in effect, though
    // the clip itself is not marked as looping.
    controller->AddTransition({"Idle", "Idle", {}, true, 1.0f});
    Animator& animator = Make(controller);
    // Sixty frames cover two passes of 0.5 s, so the restart at frame 30 is included, and every
    // frame is checked because a wrong answer might last for just one.
    for (int frame = 0; frame < 60; ++frame) {
        runtime.RunFrame();
        ASSERT_FALSE(animator.IsPlayingOnce()) << "frame " << frame;
    }
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, CrossFadeMixesTheOutgoingPoseAway) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Go");
    auto still = std::make_shared<AnimationClip>("still", true);
    // Both clips hold a constant, 0 and 10, so the position read below shows the mixing weight
    // alone: half way through the fade it is 5.
    still->SetCurve(AnimationClip::PositionX, AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    auto away = std::make_shared<AnimationClip>("away", true);
    away->SetCurve(AnimationClip::PositionX, AnimationCurve::Constant(0.0f, 1.0f, 10.0f));
    controller->AddState("Still", still).AddState("Away", away);
    AnimatorTransition go{"Still", "Away", {AnimatorCondition::Triggered("Go")}};
    go.duration = 0.5f;
    controller->AddTransition(go);
    Animator& animator = Make(controller);

    runtime.RunFrame();
    animator.SetTrigger("Go");
    runtime.RunFrame(); // the fade starts here
    EXPECT_TRUE(animator.IsInTransition());
    runtime.RunFrames(15); // a quarter second into it
    EXPECT_NEAR(object.Transform().LocalPosition().x, 5.0f, 1e-3f);
    runtime.RunFrames(15);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(object.Transform().LocalPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ABlendStateMixesItsNeighbouringClips) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Blend");
    std::vector<AnimatorState::Motion> motions;
    for (float at : {2.0f, 0.0f, 1.0f}) { // any order: sorted by threshold
        auto clip = std::make_shared<AnimationClip>("pose", true);
        // Thresholds 0, 1 and 2 get scales 1, 11 and 21. Blend 0.5 then lies midway between the
        // first two and gives 6, and values outside 0 to 2 take the nearest end clip.
        clip->SetCurve(AnimationClip::ScaleX, AnimationCurve::Constant(0.0f, 1.0f, 1.0f + at * 10.0f));
        motions.push_back({at, clip});
    }
    controller->AddBlendState("Fly", "Blend", motions);
    Animator& animator = Make(controller);

    struct Case {
        float blend;
        float scaleX;
    };
    for (const Case& c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.5f, 6.0f}, Case{1.5f, 16.0f}, Case{2.0f, 21.0f},
                          Case{5.0f, 21.0f}}) {
        animator.SetFloat("Blend", c.blend);
        runtime.RunFrame();
        EXPECT_NEAR(object.Transform().LocalScale().x, c.scaleX, 1e-4f) << "Blend " << c.blend;
    }
}

TEST_F(AnimatorTest, ClipsDriveBoundSettersAndQuaternionKeys) {
    auto clip = std::make_shared<AnimationClip>("fade", false);
    clip->SetCurve(AnimationClip::Opacity, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    clip->SetCurve(AnimationClip::ColorR, AnimationCurve::Constant(0.0f, 1.0f, 0.25f));
    clip->SetCurve("_Glow", AnimationCurve::Constant(0.0f, 1.0f, 3.0f));
    clip->AddRotationKey(0.0f, Quaternion::Identity()).AddRotationKey(1.0f, Quaternion::AngleAxis(90.0f, Vector3::Forward()));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Fade", clip);
    Animator& animator = Make(controller);
    // The starting values are ones the clip never produces, so a setter that was not called is
    // noticed.
    float opacity = -1.0f;
    float glow = -1.0f;
    Color color = Color::Black();
    // The setters refer to locals of this test while the animator belongs to the fixture and
    // outlives them, so no frame may run after the body returns.
    animator.BindFloat(AnimationClip::Opacity, [&](float value) { opacity = value; });
    animator.BindFloat("_Glow", [&](float value) { glow = value; });
    animator.BindColor([&](Color value) { color = value; });

    runtime.RunFrames(30);
    EXPECT_NEAR(opacity, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(glow, 3.0f);
    EXPECT_FLOAT_EQ(color.r, 0.25f);
    EXPECT_FLOAT_EQ(color.a, 1.0f) << "unanimated channels read as 1";
    // At the exact midpoint, spherical and normalised linear interpolation agree, so this check
    // holds for either one.
    const Quaternion halfway = Quaternion::AngleAxis(45.0f, Vector3::Forward());
    const Quaternion now = object.Transform().LocalRotation();
    EXPECT_NEAR(now.z, halfway.z, 1e-4f);
    EXPECT_NEAR(now.w, halfway.w, 1e-4f);
}

// The damped float the animators' "Blend" and similar parameters follow.
class DampedFloatTest : public AnimatorTest {
protected:
    // The base fixture is complete by now, so object can take the animator. The controller has no
    // states, as only its parameter is used.
    Animator& animator = Make(Controller());

    static std::shared_ptr<AnimatorController> Controller() {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddFloat("Blend");
        return controller;
    }

    // Continues from the parameter's present value and velocity, so callers that want a start from
    // rest must first set the value without damping.
    float Run(float target, float dampTime, float step, float seconds) {
        // Rounded, not cut off: a float quotient such as 0.8 / (1 / 15) may come out just below
        // 12, and a plain cast would then lose a step.
        const int steps = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < steps; ++i) {
            animator.SetFloat("Blend", target, dampTime, step);
        }
        return animator.GetFloat("Blend");
    }
};

TEST_F(DampedFloatTest, ConvergesWithoutOvershoot) {
    float previous = 0.0f;
    for (int i = 0; i < 600; ++i) {
        animator.SetFloat("Blend", 2.0f, 1.0f, Step);
        const float value = animator.GetFloat("Blend");
        ASSERT_GE(value, previous) << "frame " << i;
        ASSERT_LE(value, 2.0f) << "frame " << i;
        previous = value;
    }
    EXPECT_NEAR(previous, 2.0f, 1e-4f);
    // After one damp time from rest: 1 - (1 + 2) e^-2 of the way, as the spring says.
    animator.SetFloat("Blend", 0.0f);
    // The result is about 0.594. It also shows that the plain SetFloat above clears the velocity,
    // since the formula holds only from rest.
    EXPECT_NEAR(Run(1.0f, 1.0f, Step, 1.0f), 1.0f - 3.0f * std::exp(-2.0f), 1e-4f);
}

TEST_F(DampedFloatTest, IsIndependentOfTheFrameRate) {
    // The same 0.8 s is cut into 48, 12 and 192 steps. A filter that moves a fixed fraction per
    // step would end at three different values.
    const float at60 = Run(1.0f, 1.0f, 1.0f / 60.0f, 0.8f);
    animator.SetFloat("Blend", 0.0f);
    const float at15 = Run(1.0f, 1.0f, 1.0f / 15.0f, 0.8f);
    animator.SetFloat("Blend", 0.0f);
    const float at240 = Run(1.0f, 1.0f, 1.0f / 240.0f, 0.8f);
    EXPECT_NEAR(at15, at60, 1e-4f);
    EXPECT_NEAR(at240, at60, 1e-4f);
}

TEST_F(DampedFloatTest, ANearTargetIsNotOvershotByTheOldVelocity) {
    // Half a damp time brings the value to about 0.26, rising at about 0.74 per second. One step
    // at that speed covers some 0.012, more than the 0.01 left to the new target.
    Run(1.0f, 1.0f, Step, 0.5f); // moving up fast
    const float start = animator.GetFloat("Blend");
    const float target = start + 0.01f; // just ahead: the spring's momentum would carry it past
    for (int i = 0; i < 120; ++i) {
        animator.SetFloat("Blend", target, 1.0f, Step);
        ASSERT_LE(animator.GetFloat("Blend"), target + 1e-6f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), target);
    // A zero damp time, or an unknown name, set or refuse at once.
    animator.SetFloat("Blend", 7.0f, 0.0f, Step);
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 7.0f);
    animator.SetFloat("Missing", 1.0f, 1.0f, Step);
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace

/*
 * Checks in which frame, and at which point of it, a suspended routine goes on after the different
 * kinds of await. StartRoutine runs a coroutine lambda up to its first await, and the frames run
 * by the Runtime drive the rest. A routine started before the first frame starts in frame 0 at
 * time 0, so a wait of n steps of 1/60 s ends in frame n. Results reach the assertions through
 * Mark or through locals captured by reference, which must outlive the routines.
 */
#include "RoutineHost.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

using Host = RoutineTest::RoutineHost;

// Runs one routine on a fresh host and reports the frame in which it got past its await.
class RoutineTimingTest : public ::testing::Test {
protected:
    Runtime runtime;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    // No frame has this number, so a routine that never resumes fails the comparison instead of
    // matching by chance.
    int resumedFrame = -1;
    double resumedAt = -1.0;

    void Mark() {
        resumedFrame = Time::FrameCount();
        resumedAt = Time::Now();
    }
};

struct SecondsCase {
    float seconds;
    int startFrame; // the routine starts during this frame's Update
    int expectedFrame;
};

class WaitForSecondsTiming : public RoutineTimingTest, public ::testing::WithParamInterface<SecondsCase> {};

// Started at game time t in frame N, a wait of d resumes in the routine step of the first
// frame after N whose clock reaches t + d.
TEST_P(WaitForSecondsTiming, ResumesOnTheFirstFrameThatReachesTheDeadline) {
    const SecondsCase c = GetParam();
    // Leaves the runtime one frame short of the start: startFrame 10 runs 9 frames here,
    // startFrame 1 runs none.
    runtime.RunFrames(c.startFrame - 1);
    const auto wait = [this](float seconds) -> Routine {
        co_await WaitForSeconds(seconds);
        Mark();
    };
    // Starting from the input hook puts the start inside the frame, when FrameCount already reads
    // startFrame. So 0.5 s from frame 10 ends 30 steps later, in frame 40.
    const Subscription starter = runtime.InputHook().AddListener([&] {
        if (Time::FrameCount() == c.startFrame) {
            host.StartRoutine(wait(c.seconds));
        }
    });
    // Ends four frames past the expected one, so a slightly late resume still records its real
    // frame number. For {0.5, 1, 31} that is 0 + 35 frames.
    runtime.RunFrames(c.expectedFrame - c.startFrame + 5);
    EXPECT_EQ(resumedFrame, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(FixedSixtiethStep, WaitForSecondsTiming,
                         ::testing::Values(SecondsCase{0.5f, 1, 31},       // exactly 30 steps
                                           SecondsCase{0.5f, 10, 40},      // same from a later start
                                           SecondsCase{0.25f, 1, 16},      // waitFor250Ms
                                           SecondsCase{0.025f, 1, 3},      // 1.5 steps round up to 2
                                           SecondsCase{1.0f / 60.0f, 1, 2}, // one step
                                           SecondsCase{0.0f, 1, 2},        // zero still yields a frame
                                           SecondsCase{-1.0f, 5, 6},
                                           SecondsCase{10.0f, 1, 601}));

// A quarter second is 15 steps, so 20 waits end in frame 300. One extra frame lost on each wait
// would give 320, still within the 400 frames run.
TEST_F(RoutineTimingTest, ChainedWaitsDoNotDriftFromTheGameClock) {
    // Each wait starts where the previous resumed, so 20 waits of 0.25 s end at exactly 5 s.
    static const WaitForSeconds waitFor250Ms(0.25f);
    const auto chain = [this]() -> Routine {
        for (int i = 0; i < 20; ++i) {
            co_await waitFor250Ms;
        }
        Mark();
    };
    host.StartRoutine(chain());
    runtime.RunFrames(400);
    EXPECT_EQ(resumedFrame, 300);
    EXPECT_NEAR(resumedAt, 5.0, 1e-9);
}

// The wait is 6 steps long: started in frames 0 and 3, the routines resume in 6 and 9. Both await
// the same const object, so each await has to keep its own deadline.
TEST_F(RoutineTimingTest, SharedWaitServesSeveralRoutinesAtOnce) {
    static const WaitForSeconds waitFor100Ms(0.1f);
    std::vector<int> frames;
    const auto wait = [&]() -> Routine {
        co_await waitFor100Ms;
        frames.push_back(Time::FrameCount());
    };
    host.StartRoutine(wait());
    runtime.RunFrames(3);
    host.StartRoutine(wait());
    runtime.RunFrames(20);
    EXPECT_EQ(frames, (std::vector<int>{6, 9}));
}

// At half speed a frame adds 1/120 s of game time, so 0.5 s takes 60 frames instead of 30.
TEST_F(RoutineTimingTest, TimeScaleStretchesGameTimeWaits) {
    Time::SetTimeScale(0.5f);
    const auto wait = [this]() -> Routine {
        co_await WaitForSeconds(0.5f);
        Mark();
    };
    host.StartRoutine(wait());
    runtime.RunFrames(100);
    EXPECT_EQ(resumedFrame, 60);
}

// Within a frame, NextFrame resumes before the render hook and WaitForEndOfFrame after it. "1
// started" follows "1 render" because the body runs at once inside StartRoutine, after frame 1 has
// been run. An end-of-frame wait made at the end of frame 2 lasts until the end of frame 3 instead
// of completing on the spot.
TEST_F(RoutineTimingTest, NextFrameAndEndOfFrameFollowTheFrameOrder) {
    std::vector<std::string> steps;
    const auto note = [&](const std::string& what) { steps.push_back(std::to_string(Time::FrameCount()) + " " + what); };
    const Subscription render = runtime.RenderHook().AddListener([&] { note("render"); });
    const auto routine = [&]() -> Routine {
        note("started");
        co_await NextFrame();
        note("next frame");
        co_await WaitForEndOfFrame();
        note("end of frame");
        co_await WaitForEndOfFrame();
        note("end of next frame");
        co_await NextFrame();
        note("after end of frame");
    };
    runtime.RunFrame();
    host.StartRoutine(routine());
    runtime.RunFrames(4);
    EXPECT_EQ(steps, (std::vector<std::string>{"1 render", "1 started", "2 next frame", "2 render", "2 end of frame",
                                               "3 render", "3 end of next frame", "4 after end of frame", "4 render",
                                               "5 render"}));
}

TEST_F(RoutineTimingTest, WaitUntilTestsOncePerFrameFromTheNextFrameOn) {
    int tests = 0;
    bool stopped = false;
    const auto routine = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++tests;
            return stopped;
        });
        Mark();
    };
    stopped = true; // already true: still waits for the next frame
    host.StartRoutine(routine());
    EXPECT_EQ(tests, 0);
    runtime.RunFrame();
    EXPECT_EQ(resumedFrame, 1);
    EXPECT_EQ(tests, 1);

    // Frames 2 to 6 test the predicate five times in vain. The sixth test, in frame 7, succeeds,
    // and the two frames after it add none.
    stopped = false;
    tests = 0;
    resumedFrame = -1;
    host.StartRoutine(routine());
    runtime.RunFrames(5);
    EXPECT_EQ(tests, 5);
    stopped = true;
    runtime.RunFrames(3);
    EXPECT_EQ(tests, 6);
    EXPECT_EQ(resumedFrame, 7);
}

TEST_F(RoutineTimingTest, WaitWhileResumesWhenThePredicateTurnsFalse) {
    int frame = 0;
    const auto routine = [&]() -> Routine {
        co_await WaitWhile([&] { return Time::FrameCount() < 4; });
        frame = Time::FrameCount();
    };
    host.StartRoutine(routine());
    runtime.RunFrames(6);
    EXPECT_EQ(frame, 4);
}

class ManualOperation : public AsyncOperation {
public:
    // A plain flag that signals nobody, so a waiting routine learns of the change only through
    // IsDone.
    bool done = false;
    bool IsDone() const override { return done; }
};

TEST_F(RoutineTimingTest, AsyncOperationResumesInTheFirstRoutineStepAfterItIsDone) {
    auto operation = std::make_shared<ManualOperation>();
    // Lets the finisher reach the operation after the test has given up its own share; valid only
    // while the pending wait holds one.
    ManualOperation* const shared = operation.get();
    ManualOperation byReference;
    std::vector<int> frames;
    const auto awaitShared = [&]() -> Routine {
        co_await operation;
        frames.push_back(Time::FrameCount());
    };
    const auto awaitReference = [&]() -> Routine {
        co_await byReference;
        // Negated so that the entries of the two routines can be told apart.
        frames.push_back(-Time::FrameCount());
    };
    host.StartRoutine(awaitShared());
    host.StartRoutine(awaitReference());
    // The input hook runs before the routine step, so a flag set in frame 3 is seen in frame 3.
    const Subscription finisher = runtime.InputHook().AddListener([&] {
        if (Time::FrameCount() == 3) {
            shared->done = true;
        }
        if (Time::FrameCount() == 5) {
            byReference.done = true;
        }
    });
    operation.reset(); // the wait keeps it alive
    runtime.RunFrames(8);
    EXPECT_EQ(frames, (std::vector<int>{3, -5}));
}

TEST_F(RoutineTimingTest, AwaitingAnotherRoutineResumesOnceItHasEnded) {
    std::vector<std::string> steps;
    // Coroutine lambdas must outlive their routines: they are kept as named locals.
    const auto work = [&]() -> Routine {
        co_await WaitForSeconds(0.05f); // 3 frames
        steps.push_back("worker done " + std::to_string(Time::FrameCount()));
    };
    const auto waitFor = [&](RoutineHandle other) -> Routine {
        co_await other;
        steps.push_back("waiter resumed " + std::to_string(Time::FrameCount()));
    };
    RoutineHandle worker = host.StartRoutine(work());
    host.StartRoutine(waitFor(worker));
    runtime.RunFrames(6);
    // The waiter was started after the worker, so it sees the worker finished in the same step.
    EXPECT_EQ(steps, (std::vector<std::string>{"worker done 3", "waiter resumed 3"}));
    EXPECT_FALSE(worker.IsRunning());
}

} // namespace

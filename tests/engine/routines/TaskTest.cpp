/*
 * Checks how a Task behaves when a routine or another Task awaits it. The body of a Task starts
 * only at the await, goes on in the frames of the awaiting routine and hands its value or its
 * exception back there. The coroutines write to the fixture's steps by reference, and the frame
 * numbers in the entries show timing as well as order.
 */
#include "RoutineHost.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

using Host = RoutineTest::RoutineHost;

// A stand-in for reading the save file: takes a few frames and yields a value.
Task<int> LoadSlotCount(int frames, std::vector<std::string>& steps) {
    steps.push_back("load begins " + std::to_string(Time::FrameCount()));
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    steps.push_back("load ends " + std::to_string(Time::FrameCount()));
    co_return 3;
}

Task<int> Immediate() { co_return 7; }

// Throws only after a suspension, so the exception arises in a resumed task and not inside
// StartRoutine.
Task<std::string> Failing() {
    co_await NextFrame();
    throw std::runtime_error("corrupt");
}

Task<> Nested(std::vector<std::string>& steps) {
    const int count = co_await LoadSlotCount(1, steps);
    steps.push_back("nested got " + std::to_string(count));
}

class TaskTest : public ::testing::Test {
protected:
    Runtime runtime;
    Host& host = GameObject::Create("init").AddComponent<Host>();
    std::vector<std::string> steps;
};

// The load starts in frame 0 and ends two frames later. Immediate and the start of Nested add no
// frame, so the second load runs from frame 2 to 3. The 3 in "nested got 3" is the returned value,
// not a frame.
TEST_F(TaskTest, AwaitedTaskRunsInlineAndHandsItsValueBackInTheSameFrame) {
    const auto boot = [this]() -> Routine {
        const int slots = co_await LoadSlotCount(2, steps);
        steps.push_back("got " + std::to_string(slots) + " " + std::to_string(Time::FrameCount()));
        steps.push_back("immediate " + std::to_string(co_await Immediate()));
        co_await Nested(steps);
    };
    host.StartRoutine(boot());
    runtime.RunFrames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"load begins 0", "load ends 2", "got 3 2", "immediate 7",
                                               "load begins 2", "load ends 3", "nested got 3"}));
}

TEST_F(TaskTest, ExceptionInsideATaskComesOutOfTheAwait) {
    const auto boot = [this]() -> Routine {
        try {
            co_await Failing();
        } catch (const std::runtime_error& error) {
            steps.push_back(std::string("caught ") + error.what());
        }
    };
    host.StartRoutine(boot());
    runtime.RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"caught corrupt"}));
}

TEST_F(TaskTest, StoppingTheOuterRoutineDestroysTheTaskItAwaits) {
    const auto boot = [this]() -> Routine {
        co_await LoadSlotCount(10, steps);
        steps.push_back("never");
    };
    const RoutineHandle routine = host.StartRoutine(boot());
    runtime.RunFrames(2);
    routine.Stop();
    // The load had 8 frames to go, so 12 would let it log its end if it were still alive.
    runtime.RunFrames(12);
    EXPECT_EQ(steps, (std::vector<std::string>{"load begins 0"}));
}

TEST_F(TaskTest, UnawaitedTaskNeverRuns) {
    {
        // The inner scope destroys the task before any frame runs, so it is dropped without having
        // started.
        Task<int> dropped = LoadSlotCount(1, steps);
        EXPECT_FALSE(dropped.IsDone());
    }
    runtime.RunFrames(2);
    EXPECT_TRUE(steps.empty());
}

} // namespace

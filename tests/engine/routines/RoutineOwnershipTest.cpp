/*
 * Runs coroutines on a host component, frame by frame, and checks what ends them: destroying or
 * deactivating the owner, an explicit stop, or an escaping exception. The fixture's Ticker is the
 * usual subject. Its tick count shows whether it is still being resumed, and its guard count shows
 * whether its coroutine frame still exists. Tests that capture log output put the logger back
 * before they check their results.
 */
#include "RoutineHost.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

using Host = RoutineTest::RoutineHost;

// Counts how many of its instances are alive, so a test sees routine frames (and their locals)
// being destroyed when a routine stops.
struct Guard {
    // The parameter hides the member here, but both refer to the same int. Copies would not be
    // counted on the way in yet would be on the way out, so keep a Guard as a plain local.
    explicit Guard(int& alive) : alive(alive) { ++alive; }
    ~Guard() { --alive; }
    int& alive;
};

class RoutineOwnershipTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the runtime is there before the object
    // is created, and the object before its component is added.
    Runtime runtime;
    GameObject& object = GameObject::Create("owner");
    Host& host = object.AddComponent<Host>();
    int ticks = 0;
    int guards = 0;

    // Never returns, so it ends only when something else stops it. The wait comes before the
    // increment, so starting it adds nothing and each frame run adds one tick.
    Routine Ticker() {
        Guard guard(guards);
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

TEST_F(RoutineOwnershipTest, DestroyingTheOwnerStopsItsRoutinesAtOnce) {
    const RoutineHandle routine = host.StartRoutine(Ticker());
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(guards, 1);

    // No frame is run between this and the checks, so the stop has to take effect inside the call
    // itself.
    Destroy(host);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(guards, 0); // locals went with the frame
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineOwnershipTest, DestroyingAnAncestorObjectStopsTheRoutine) {
    GameObject& parent = GameObject::Create("parent");
    object.Transform().SetParent(&parent.Transform());
    host.StartRoutine(Ticker());
    runtime.RunFrame();
    // The host is neither named nor destroyed directly; the stop has to reach it down through the
    // parent's children.
    Destroy(parent);
    runtime.RunFrames(2);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineOwnershipTest, DeactivatingTheObjectStopsRoutinesAndReactivatingDoesNotRestartThem) {
    const RoutineHandle routine = host.StartRoutine(Ticker());
    runtime.RunFrame();
    object.SetActive(false);
    EXPECT_FALSE(routine.IsRunning());
    object.SetActive(true);
    // Two more frames with the object active again: a restarted routine would bring the count to
    // 3.
    runtime.RunFrames(2);
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineOwnershipTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
    host.StartRoutine(Ticker());
    // Disabled before the first frame, so both ticks happen while the behaviour is off.
    host.SetEnabled(false);
    runtime.RunFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineOwnershipTest, StartingOnAnInactiveObjectIsRefused) {
    std::vector<std::string> warnings;
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) {
            warnings.emplace_back(line);
        }
    });
    Log::SetMuted(true);
    object.SetActive(false);
    const RoutineHandle routine = host.StartRoutine(Ticker());
    // The sink refers to a local vector and the logger is shared, so it is put back before the
    // checks and before the vector goes away.
    Log::SetSink({});
    Log::SetMuted(false);

    // A refused start gives back an empty handle.
    EXPECT_FALSE(routine);
    EXPECT_EQ(guards, 0); // never ran
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(RoutineOwnershipTest, StopRoutineStopsOnlyThatOne) {
    int other = 0;
    // A coroutine lambda reaches its captures through the closure object, so the closure must
    // outlive the routine. Keep it in a named local, as here; calling a temporary lambda would
    // leave the references dangling.
    const auto count = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++other;
        }
    };
    const RoutineHandle first = host.StartRoutine(Ticker());
    const RoutineHandle second = host.StartRoutine(count());
    runtime.RunFrame();
    host.StopRoutine(first);
    runtime.RunFrames(2);
    EXPECT_EQ(ticks, 1);
    // One frame before the stop and two after it, against a single tick for the stopped routine.
    EXPECT_EQ(other, 3);
    EXPECT_TRUE(second.IsRunning());

    host.StopAllRoutines();
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineOwnershipTest, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    std::vector<std::string> steps;
    const auto selfStopping = [&]() -> Routine {
        Guard guard(guards);
        co_await NextFrame();
        // Called from inside the running routine, this cannot cut the current step short: the next
        // line still runs, and the routine ends at the co_await after it.
        host.StopAllRoutines();
        steps.push_back("after stop");
        co_await NextFrame();
        steps.push_back("never");
    };
    const RoutineHandle routine = host.StartRoutine(selfStopping());
    runtime.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(guards, 0);
}

TEST_F(RoutineOwnershipTest, ARoutineDestroyingItsOwnObjectFinishesItsStepAndStops) {
    std::vector<std::string> steps;
    const auto selfDestroying = [&]() -> Routine {
        co_await NextFrame();
        // The host goes with its object, so from here on the test looks only at the recorded
        // steps.
        Destroy(object);
        steps.push_back("same step");
        co_await NextFrame();
        steps.push_back("never");
    };
    host.StartRoutine(selfDestroying());
    runtime.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"same step"}));
}

TEST_F(RoutineOwnershipTest, RoutineOnAKeptObjectOutlivesTheSceneThatStartedIt) {
    // The scene loader pattern: a component of the title scene starts a routine on a kept
    // object's component, and the routine goes on after the title scene is gone.
    SceneManager::Current().Register("Next", [] {});
    // Must come before the load, or the object and its routine would go with the old scene.
    DontDestroyOnLoad(object);
    GameObject& caller = GameObject::Create("caller");
    caller.AddComponent<Host>();
    host.StartRoutine(Ticker());
    SceneManager::Current().LoadAsync("Next");
    runtime.RunFrames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineOwnershipTest, OwnerlessRoutineIsTiedToNoComponent) {
    int alive = 0;
    {
        // Destroying every component leaves it running; only stopping the runtime's routines ends it.
        Runtime* current = Runtime::Current();
        const auto routine = [&]() -> Routine {
            Guard guard(alive);
            // Far longer than the few frames run here, so the wait cannot run out and end the
            // routine by itself.
            co_await WaitForSeconds(100.0f);
        };
        current->StartRoutine(routine());
        runtime.RunFrames(2);
        EXPECT_EQ(alive, 1);
        Destroy(object);
        runtime.RunFrame();
        EXPECT_EQ(alive, 1);
        // The captured count is local to this test, so the routine must be gone before the test
        // returns.
        current->Routines().StopEverything();
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineOwnershipTest, ExceptionEscapingARoutineIsLoggedAndEndsOnlyThatRoutine) {
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) {
            errors.emplace_back(line);
        }
    });
    Log::SetMuted(true);
    const auto failing = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("save file unreadable");
    };
    const RoutineHandle broken = host.StartRoutine(failing());
    host.StartRoutine(Ticker());
    // The first frame throws. Two ticks show that the other routine ran both in that frame and in
    // the next.
    runtime.RunFrames(2);
    Log::SetSink({});
    Log::SetMuted(false);

    EXPECT_FALSE(broken.IsRunning());
    EXPECT_EQ(ticks, 2);
    // The exception's own text follows a fixed prefix, and the whole vector is compared, so a
    // second error line would fail as well.
    EXPECT_EQ(errors, (std::vector<std::string>{"A routine ended with an exception: save file unreadable"}));
}

} // namespace

#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Logs every step of the frame it can observe, tagged with the frame number.
class StepLogger : public Behaviour {
public:
    explicit StepLogger(std::vector<std::string>& log) : log(log) {}

    void Mark(const std::string& step) { log.push_back(std::to_string(Time::FrameCount()) + " " + step); }

protected:
    void Start() override {
        Mark("Start");
        StartRoutine(EveryFrame());
        StartRoutine(EveryEndOfFrame());
    }
    void Update() override {
        Mark("Update");
        if (Time::FrameCount() == 3) {
            Destroy(GameObject());
        }
    }
    void LateUpdate() override { Mark("LateUpdate"); }
    void OnDestroy() override { Mark("OnDestroy"); }

private:
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            Mark("routine");
        }
    }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame();
            Mark("endOfFrame");
        }
    }

    std::vector<std::string>& log;
};

TEST(RuntimeTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    Runtime runtime;
    std::vector<std::string> log;
    const Subscription input = runtime.InputHook().AddListener([&] { log.push_back(std::to_string(Time::FrameCount()) + " input"); });
    const Subscription render = runtime.RenderHook().AddListener([&] { log.push_back(std::to_string(Time::FrameCount()) + " render"); });
    GameObject::Create("logger").AddComponent<StepLogger>(log);

    runtime.RunFrames(4);

    // Frame 1 starts the routines, so its routine step has nothing due yet; the end-of-frame
    // routine suspended during Start resumes in frame 1 already. Destroyed in frame 3's update,
    // the object gets no more routine steps or late work, and goes at the end of that frame.
    const std::vector<std::string> expected = {
        "1 input", "1 Start", "1 Update", "1 LateUpdate", "1 render", "1 endOfFrame",
        "2 input", "2 Update", "2 routine", "2 LateUpdate", "2 render", "2 endOfFrame",
        "3 input", "3 Update", "3 render", "3 OnDestroy",
        "4 input", "4 render",
    };
    EXPECT_EQ(log, expected);
}

TEST(RuntimeTest, FixedClockAdvancesEveryFrameByOneStep) {
    Runtime runtime(std::make_unique<FixedStepClock>(0.25));
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_DOUBLE_EQ(Time::Now(), 0.0);

    runtime.RunFrames(4);
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_DOUBLE_EQ(Time::Now(), 1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);

    Time::SetTimeScale(0.5f);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::Now(), 1.125);
    EXPECT_DOUBLE_EQ(Time::UnscaledNow(), 1.25);
}

TEST(RuntimeTest, RunForStopsOnTheFrameThatReachesTheDuration) {
    Runtime runtime;
    runtime.RunFor(0.5);
    EXPECT_EQ(Time::FrameCount(), 30); // 30 steps of 1/60 s, not 31 because of rounding
    runtime.RunFor(0.01);
    EXPECT_EQ(Time::FrameCount(), 31);
}

TEST(RuntimeTest, CurrentPointsAtTheOneLiveRuntime) {
    EXPECT_EQ(Runtime::Current(), nullptr);
    {
        Runtime runtime;
        EXPECT_EQ(Runtime::Current(), &runtime);
        EXPECT_THROW(Runtime second, std::logic_error);
        EXPECT_EQ(Runtime::Current(), &runtime);
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
}

} // namespace

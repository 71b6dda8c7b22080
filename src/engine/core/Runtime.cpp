/*
 * Drives the game through one frame sequence that the counted, timed and open-ended loops share.
 * The constructor claims a file-wide pointer and seeds both clocks; the destructor gives that
 * pointer up last, after routines and scenes are gone.
 */
#include "engine/core/Runtime.h"

#include "engine/core/FixedStepClock.h"
#include "engine/core/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// The one live runtime.
Runtime* current = nullptr;

constexpr double TimeTolerance = 1e-6;

} // namespace

Runtime::Runtime(std::unique_ptr<Clock> frameClock) : clock(std::move(frameClock)) {
    // Throwing here leaves current on the live runtime, since no destructor runs for the
    // half-built one.
    if (current != nullptr) {
        throw std::logic_error("Only one Runtime may exist at a time");
    }
    if (clock == nullptr) {
        clock = std::make_unique<FixedStepClock>();
    }
    current = this;
    clocks.now = clock->Origin();
    clocks.unscaledNow = clock->Origin();
    scenes = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
    routines.StopEverything();
    scenes->DestroyAll();
    // OnDisable or OnDestroy may start routines during DestroyAll, so a second stop catches those.
    routines.StopEverything();
    scenes.reset();
    behaviours.clear();
    current = nullptr;
}

Runtime* Runtime::Current() { return current; }

void Runtime::RunFrame() {
    AdvanceClock();
    scenes->ApplyPendingLoads();
    inputHook.Invoke();
    StartAndUpdate();
    routines.ResumeFrameWaits();
    LateUpdate();
    renderHook.Invoke();
    routines.ResumeEndOfFrameWaits();
    Lifecycle::ProcessDestroyed();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void Runtime::RunFor(double seconds) {
    const double until = clocks.unscaledNow + seconds;
    // Sixty steps of 1/60 can sum to just under 1.0; the tolerance spares RunFor(1.0) a 61st
    // frame.
    while (clocks.unscaledNow + TimeTolerance < until) {
        RunFrame();
    }
}

void Runtime::Run() {
    // Checked only between frames, so Quit lets the current frame finish.
    while (!quitRequested) {
        RunFrame();
    }
}

RoutineHandle Runtime::StartRoutine(Routine routine) { return routines.Start(std::move(routine), nullptr); }

void Runtime::AdvanceClock() {
    const double delta = clock->Tick();
    // At scale 0 game time stands still while unscaledNow advances, so RunFor still ends.
    const double scaled = delta * static_cast<double>(clocks.timeScale);
    clocks.unscaledDeltaTime = static_cast<float>(delta);
    clocks.deltaTime = static_cast<float>(scaled);
    clocks.unscaledNow += delta;
    clocks.now += scaled;
    ++clocks.frameCount;
}

void Runtime::StartAndUpdate() { Lifecycle::StartAndUpdate(*this); }

void Runtime::LateUpdate() { Lifecycle::LateUpdate(*this); }

} // namespace Engine

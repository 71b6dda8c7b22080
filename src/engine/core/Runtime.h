#pragma once

#include "engine/core/Clock.h"
#include "engine/events/Event.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Behaviour;
class Component;
class SceneManager;

// The frame loop. One instance at a time, reachable through Current() while it lives; tests
// make a fresh one per test (fixed 1/60 s step by default) and drop it at the end, which
// destroys every object (OnDisable, OnDestroy) and stops every routine.
//
// One frame, always in this order:
//  1. the clock ticks (Time advances, FrameCount + 1), pending scene loads are applied;
//  2. InputHook listeners run (devices refresh and raise their events);
//  3. Start for every behaviour enabled since the last frame's start step, then Update;
//  4. routines resume (NextFrame, WaitForSeconds, WaitUntil, operations);
//  5. LateUpdate;
//  6. RenderHook listeners run;
//  7. routines waiting for the end of frame resume;
//  8. deferred destruction (OnDisable, OnDestroy, memory released), repeated until nothing
//     more was destroyed.
// Behaviours created during steps 3 to 8 start in the next frame.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime, or null.
    static Runtime* Current();

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the unscaled clock has advanced by at least seconds (rounding
    // forgiven); with the time scale at 1 that is the game clock too.
    void RunFor(double seconds);
    // The game's loop: frames until Quit.
    void Run();
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    Event<>& InputHook() { return inputHook; }
    Event<>& RenderHook() { return renderHook; }

    // A routine with no owner: it runs until it returns, is stopped, or the runtime ends.
    // For run-wide work of static classes.
    RoutineHandle StartRoutine(Routine routine);

    SceneManager& Scenes() { return *scenes; }
    RoutineScheduler& Routines() { return routines; }
    Clock& FrameClock() { return *clock; }

private:
    friend class Time;
    friend class Lifecycle;

    struct Clocks {
        double now = 0.0;
        double unscaledNow = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        int frameCount = 0;
    };

    void AdvanceClock();
    void StartAndUpdate();
    void LateUpdate();

    std::unique_ptr<Clock> clock;
    Clocks clocks;
    Event<> inputHook;
    Event<> renderHook;
    RoutineScheduler routines;
    std::unique_ptr<SceneManager> scenes;
    // Live behaviours in creation order; destroyed ones are dropped in the destruction step.
    std::vector<Behaviour*> behaviours;
    // Components added while a template or scene is built, woken when the build ends.
    std::vector<Component*> pendingWake;
    // Objects and components destroyed this frame, in call order.
    std::vector<Object*> pendingDestroy;
    int buildDepth = 0;
    bool quitRequested = false;
};

} // namespace Engine

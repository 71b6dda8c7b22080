#pragma once

#include "engine/core/Object.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineWait.h"
#include "engine/routines/Task.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// Runs the routines of one runtime. Components reach it through Behaviour::StartRoutine; the
// runtime calls the two Resume steps from its frame loop.
//
// Timing, with a routine suspended in frame N at game time t:
// - NextFrame resumes in the routine step of frame N + 1.
// - WaitForSeconds(d) resumes in the routine step of the first frame after N whose game clock
//   (Time::Now) reaches t + d (a microsecond of rounding is forgiven, so 30 fixed steps of
//   1/60 s count as 0.5 s). Started at t in frame N with a 1/60 step, 0.5 s resumes in frame
//   N + 30 at t + 0.5. A wait of 0 or less behaves as NextFrame.
// - WaitUntil / an AsyncOperation / another routine's handle are tested in the routine step
//   of every frame after N, and resume in the first one where they hold.
// - WaitForEndOfFrame resumes in the end-of-frame step of frame N, or of frame N + 1 when the
//   routine was suspended inside that step.
// - Awaiting a Task runs it at once and continues the awaiter the moment it returns.
// In one step, routines resume in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine now up to its first suspension and keeps it until it returns or is
    // stopped. With an owner, the routine is stopped by StopAll(owner) and never resumes once
    // the owner is destroyed. An exception escaping a routine is logged as an error and ends it.
    RoutineHandle Start(Routine routine, const Object* owner);
    // A routine stopping itself (or being stopped while on the stack) ends at its next
    // suspension; any other is destroyed at once, with its locals.
    void Stop(const RoutineHandle& handle);
    void StopAll(const Object* owner);
    void StopEverything();

    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    // Routines started and not yet finished or stopped.
    std::size_t RunningCount() const;
    // Of those, the ones that go on next frame whatever happens: something is being animated
    // frame by frame (a fade, a slide, a scale).
    std::size_t FrameByFrameCount() const;

    // Called by the awaitables: parks the routine being run on `wait`, `leaf` being the
    // coroutine to resume (the innermost awaiting task).
    static void Suspend(CoroutineHandle<> leaf, RoutineWait wait);

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool IsReady(const RoutineState& state) const;
    void Prune();

    std::vector<std::shared_ptr<RoutineState>> routines;
};

} // namespace Engine

#pragma once

#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWait.h"

namespace Engine {

// co_await WaitForEndOfFrame(): resumes after this frame's render hook, before deferred
// destruction.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> routine) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::EndOfFrame;
        RoutineScheduler::Suspend(routine, std::move(wait));
    }
    void await_resume() const noexcept {}
};

} // namespace Engine

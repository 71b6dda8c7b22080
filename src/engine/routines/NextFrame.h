#pragma once

#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWait.h"

namespace Engine {

// co_await NextFrame(): resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> routine) const {
        RoutineScheduler::Suspend(routine, RoutineWait{});
    }
    void await_resume() const noexcept {}
};

} // namespace Engine

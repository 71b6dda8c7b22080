#pragma once

#include "engine/core/Time.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWait.h"

namespace Engine {

// co_await WaitForSeconds(0.5f): resumes once the game clock has advanced by that much (exact
// frame: see RoutineScheduler). A plain value, so a shared constant can be awaited by any
// number of routines at once.
class WaitForSeconds {
public:
    constexpr explicit WaitForSeconds(float seconds) : seconds(seconds) {}

    constexpr float Seconds() const { return seconds; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> routine) const {
        RoutineWait wait;
        wait.kind = seconds > 0.0f ? RoutineWait::Kind::Seconds : RoutineWait::Kind::NextFrame;
        wait.until = Time::Now() + static_cast<double>(seconds);
        RoutineScheduler::Suspend(routine, std::move(wait));
    }
    void await_resume() const noexcept {}

private:
    float seconds;
};

} // namespace Engine

#pragma once

#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWait.h"

#include <functional>
#include <utility>

namespace Engine {

// co_await WaitUntil([&] { return board.AllPawnsHaveStopped(); }): the predicate is tested
// once per frame in the routine step, from the next frame on; the routine resumes in the
// first step where it returns true. It always suspends at least one frame.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> routine) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Condition;
        wait.condition = predicate;
        RoutineScheduler::Suspend(routine, std::move(wait));
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate;
};

} // namespace Engine

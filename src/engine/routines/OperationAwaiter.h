#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineWait.h"

#include <memory>

namespace Engine {

// Lets a routine co_await an AsyncOperation (by reference or shared pointer) or another
// started routine's handle. Tested once per frame in the routine step, from the next frame on;
// it always suspends at least one frame. The awaited object must outlive the wait when passed
// by reference; a shared pointer is kept alive by the wait.
class OperationAwaiter {
public:
    explicit OperationAwaiter(std::function<bool()> isDone) : isDone(std::move(isDone)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> routine) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Condition;
        wait.condition = isDone;
        RoutineScheduler::Suspend(routine, std::move(wait));
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> isDone;
};

inline OperationAwaiter operator co_await(const AsyncOperation& operation) {
    return OperationAwaiter([&operation] { return operation.IsDone(); });
}

template <class T>
OperationAwaiter operator co_await(std::shared_ptr<T> operation) {
    const std::shared_ptr<const AsyncOperation> kept = std::move(operation);
    return OperationAwaiter([kept] { return kept->IsDone(); });
}

inline OperationAwaiter operator co_await(RoutineHandle routine) {
    return OperationAwaiter([routine] { return !routine.IsRunning(); });
}

} // namespace Engine

#pragma once

#include "engine/routines/Coroutine.h"

#include <exception>
#include <optional>
#include <utility>

// Awaiting a task hands control straight to it and back (symmetric transfer), which is a tail
// call. WebAssembly has tail calls only as an extension not every browser runs, so there a task
// is resumed as a plain nested call instead: the same order of events, one stack frame deeper.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define BRENVIK_TASK_SYMMETRIC_TRANSFER 0
#else
#define BRENVIK_TASK_SYMMETRIC_TRANSFER 1
#endif

namespace Engine {

template <class T>
class Task;

namespace Detail {

// What every task's promise shares: lazy start, hand-back to the awaiting routine at the end,
// and a captured exception that resurfaces where the task is awaited.
struct TaskPromiseBase {
    CoroutineHandle<> continuation;
    std::exception_ptr error;
#if !BRENVIK_TASK_SYMMETRIC_TRANSFER
    // True while the task runs inside the co_await that started it: finishing there returns to
    // that co_await, which goes on with the awaiting coroutine itself.
    bool runningInAwait = false;
#endif

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
#if BRENVIK_TASK_SYMMETRIC_TRANSFER
        template <class Promise>
        CoroutineHandle<> await_suspend(CoroutineHandle<Promise> finished) const noexcept {
            CoroutineHandle<> next = finished.promise().continuation;
            return next ? next : NoopCoroutine();
        }
#else
        template <class Promise>
        void await_suspend(CoroutineHandle<Promise> finished) const noexcept {
            if (finished.promise().runningInAwait) {
                return;
            }
            // Resumed later by the scheduler: continue the awaiting coroutine from here. It may
            // destroy this finished task, so nothing after the call touches it.
            CoroutineHandle<> next = finished.promise().continuation;
            if (next) {
                next.resume();
            }
        }
#endif
        void await_resume() const noexcept {}
    };

    SuspendAlways initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T TakeValue() { return std::move(*value); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() const noexcept {}
    void TakeValue() const noexcept {}
};

} // namespace Detail

// A coroutine that runs as part of a routine. Written like any function with co_await inside;
// it does not run until it is either started as a routine (Behaviour::StartRoutine, only for
// Task<void>, alias Routine) or awaited from another routine: `int slot = co_await LoadSlot();`.
// Awaiting runs it at once, in the awaiting routine, and continues the awaiter in the same
// frame the moment it returns. An exception thrown inside comes out of the co_await.
// Move-only; dropping a task that has not finished destroys its coroutine.
// Prefer member functions and parameters: a coroutine lambda reads its captures through the
// lambda object, which must then outlive the routine (a temporary lambda dangles).
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;
    explicit Task(CoroutineHandle<promise_type> handle) : handle(handle) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }

    struct Awaiter {
        CoroutineHandle<promise_type> task;
        bool await_ready() const noexcept { return !task || task.done(); }
#if BRENVIK_TASK_SYMMETRIC_TRANSFER
        CoroutineHandle<> await_suspend(CoroutineHandle<> awaiting) const noexcept {
            task.promise().continuation = awaiting;
            return task;
        }
#else
        // Runs the task now; false (go on at once) when it finished without suspending.
        bool await_suspend(CoroutineHandle<> awaiting) const noexcept {
            CoroutineHandle<promise_type> started = task;
            started.promise().continuation = awaiting;
            started.promise().runningInAwait = true;
            started.resume();
            started.promise().runningInAwait = false;
            return !started.done();
        }
#endif
        T await_resume() const {
            if (task.promise().error) {
                std::rethrow_exception(task.promise().error);
            }
            return task.promise().TakeValue();
        }
    };
    Awaiter operator co_await() const& noexcept { return {handle}; }
    Awaiter operator co_await() const&& noexcept { return {handle}; }

    // Gives up ownership of the coroutine (the routine scheduler takes it over).
    CoroutineHandle<promise_type> Release() { return std::exchange(handle, {}); }

private:
    void Destroy() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    CoroutineHandle<promise_type> handle;
};

// A routine: a task with no result, the kind a component starts with StartRoutine.
using Routine = Task<void>;

namespace Detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(CoroutineHandle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(CoroutineHandle<TaskPromise<void>>::from_promise(*this));
}

} // namespace Detail

} // namespace Engine

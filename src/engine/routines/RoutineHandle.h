#pragma once

#include <memory>

namespace Engine {

struct RoutineState;

// Names one started routine. Empty when default-constructed or when StartRoutine refused to
// start. IsRunning turns false once the routine has returned or been stopped. A routine can
// co_await a handle: it resumes in the routine step of the first later frame in which the
// other routine is no longer running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state);

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Stops the routine (same as StopRoutine on its owner). No-op when not running.
    void Stop() const;
    void Reset() { state.reset(); }

    bool operator==(const RoutineHandle& other) const;

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineState> state;
};

} // namespace Engine

/*
 * Reaches a routine through a weak reference, so a handle does not keep its state alive; an empty,
 * expired or finished one reads as not running.
 */
#include "engine/routines/RoutineHandle.h"

#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/RoutineState.h"

#include <utility>

namespace Engine {

RoutineHandle::RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<RoutineState> alive = state.lock();
    return alive != nullptr && !alive->finished;
}

void RoutineHandle::Stop() const {
    const std::shared_ptr<RoutineState> alive = state.lock();
    if (alive != nullptr && !alive->finished) {
        alive->scheduler->Stop(*this);
    }
}

bool RoutineHandle::operator==(const RoutineHandle& other) const {
    // Compares ownership rather than the pointers, so handles to one routine stay equal after its
    // state is freed.
    return !state.owner_before(other.state) && !other.state.owner_before(state);
}

} // namespace Engine

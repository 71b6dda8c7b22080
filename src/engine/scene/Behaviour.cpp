/*
 * Passes changes of the enabled flag to Lifecycle and hands routines to the current runtime's
 * scheduler, with this component as their owner so that StopAllRoutines can find them. With no
 * current runtime, starting is refused and stopping does nothing.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace Engine {

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the notification, so IsActiveAndEnabled already answers with the new value
    // during it.
    enabled = value;
    Lifecycle::EnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return !IsDestroyed() && enabled && GameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Runtime* runtime = Runtime::Current();
    // The enabled flag is not tested, so a disabled component on an active object can still start
    // routines.
    if (runtime == nullptr || IsDestroyed() || !GameObject().Scene().IsLive() ||
        !GameObject().ActiveInHierarchy()) {
        Log::Warning("A routine could not start: the object \"" + GameObject().Name() +
                     "\" is inactive or destroyed");
        return {};
    }
    return runtime->Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Routines().Stop(routine);
    }
}

void Behaviour::StopAllRoutines() {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Routines().StopAll(this);
    }
}

} // namespace Engine

#pragma once

#include "engine/core/Object.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/RoutineWait.h"
#include "engine/routines/Task.h"

#include <memory>

namespace Engine {

class RoutineScheduler;

// One started routine as the scheduler keeps it.
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    CoroutineHandle<Detail::TaskPromise<void>> root; // owned
    CoroutineHandle<> leaf;                          // what to resume; empty while running
    RoutineWait wait;
    int suspendedFrame = 0;
    const Object* owner = nullptr;
    std::weak_ptr<const void> ownerToken;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

} // namespace Engine

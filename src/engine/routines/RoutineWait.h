#pragma once

#include <functional>

namespace Engine {

// What a suspended routine waits for. Built by the awaitables; read by the scheduler.
struct RoutineWait {
    enum class Kind {
        NextFrame,  // the routine step of the next frame
        Seconds,    // the routine step of the first later frame whose game clock reaches `until`
        EndOfFrame, // the end-of-frame step of this frame (or the next, from inside that step)
        Condition,  // the routine step of the first later frame in which `condition` is true
    };

    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> condition;
};

} // namespace Engine

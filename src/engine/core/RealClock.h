#pragma once

#include "engine/core/Clock.h"

#include <chrono>

namespace Engine {

// Wall-clock frame durations for the game. A long stall (a debugger break, a dragged window)
// is clamped to MaxDelta so timed routines do not jump ahead by whole seconds.
class RealClock final : public Clock {
public:
    static constexpr double MaxDelta = 0.25;

    RealClock();

    double Tick() override;

private:
    std::chrono::steady_clock::time_point last;
    bool first = true;
};

} // namespace Engine

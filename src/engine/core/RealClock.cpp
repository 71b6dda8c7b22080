#include "engine/core/RealClock.h"

#include <algorithm>

namespace Engine {

RealClock::RealClock() : last(std::chrono::steady_clock::now()) {}

double RealClock::Tick() {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (first) {
        // Start-up work before the first frame is not game time.
        first = false;
        return 1.0 / 60.0;
    }
    return std::clamp(elapsed, 0.0, MaxDelta);
}

} // namespace Engine

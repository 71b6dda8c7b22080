#pragma once

namespace Engine {

// The source of frame durations. The runtime asks it once at the start of every frame how much
// unscaled time passed since the previous frame.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the previous call (for the first call: the duration of the first frame).
    virtual double Tick() = 0;
};

} // namespace Engine

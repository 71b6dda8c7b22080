#pragma once

namespace Engine {

// The source of frame durations. The runtime asks it once at the start of every frame how much
// unscaled time passed since the previous frame.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the previous call (for the first call: the duration of the first frame).
    virtual double Tick() = 0;

    // Seconds the application had already been starting when this clock began: the game clock's
    // reading before the first frame. A page counts from when it was opened, as its download is
    // part of the player's wait; elsewhere the clock begins with the program, at 0.
    double Origin() const { return origin; }
    void SetOrigin(double seconds) { origin = seconds > 0.0 ? seconds : 0.0; }

private:
    double origin = 0.0;
};

} // namespace Engine

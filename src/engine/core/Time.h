#pragma once

namespace Engine {

// The frame clock of the current runtime. Every frame starts by advancing it: frame 1 already
// reads one step past the clock's origin (with the fixed clock and no origin,
// Now() == FrameCount() * step). Before the first frame the clocks read the origin and the rest
// 0; with no runtime everything reads 0 and the time scale 1.
class Time {
public:
    // Seconds of game time the current frame covers (unscaled delta times the time scale).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The game clock: seconds of scaled time since the application started, as of this frame.
    static double Now();
    // Seconds of unscaled time since the application started, as of this frame.
    static double UnscaledNow();
    // Frames begun so far; 1 during the first frame.
    static int FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);
};

} // namespace Engine

/*
 * Reads the live runtime's clocks, which change once at the start of a frame, so the times stay
 * constant within it. A new scale first shows in the next frame's delta; with no runtime it is
 * dropped.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace Engine {

float Time::DeltaTime() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->clocks.deltaTime : 0.0f;
}

float Time::UnscaledDeltaTime() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->clocks.unscaledDeltaTime : 0.0f;
}

double Time::Now() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->clocks.now : 0.0;
}

double Time::UnscaledNow() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->clocks.unscaledNow : 0.0;
}

int Time::FrameCount() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->clocks.frameCount : 0;
}

float Time::TimeScale() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->clocks.timeScale : 1.0f;
}

void Time::SetTimeScale(float scale) {
    Runtime* runtime = Runtime::Current();
    if (runtime != nullptr) {
        // Negative values and NaN become 0, so game time stops instead of running backwards.
        runtime->clocks.timeScale = scale > 0.0f ? scale : 0.0f;
    }
}

} // namespace Engine

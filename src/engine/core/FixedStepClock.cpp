/*
 * Returns a step that stays positive: a zero, negative or NaN value gives DefaultStep at
 * construction and changes nothing in SetStep.
 */
#include "engine/core/FixedStepClock.h"

namespace Engine {

FixedStepClock::FixedStepClock(double step) : step(step > 0.0 ? step : DefaultStep) {}

double FixedStepClock::Tick() { return step; }

void FixedStepClock::SetStep(double seconds) {
    if (seconds > 0.0) {
        step = seconds;
    }
}

} // namespace Engine

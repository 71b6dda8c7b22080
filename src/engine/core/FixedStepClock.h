#pragma once

#include "engine/core/Clock.h"

namespace Engine {

// Every frame lasts exactly one step: tests and headless runs get exact, repeatable timings.
class FixedStepClock final : public Clock {
public:
    static constexpr double DefaultStep = 1.0 / 60.0;

    explicit FixedStepClock(double step = DefaultStep);

    double Tick() override;
    double Step() const { return step; }
    void SetStep(double seconds);

private:
    double step;
};

} // namespace Engine

#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// Lets a floating thing drift in a slow loop and turn a little, as pads do on still water.
class PondDrift : public Engine::Behaviour {
public:
    PondDrift(float radius, float period, float turnDegrees, float phase)
        : _radius(radius), _period(period), _turnDegrees(turnDegrees), _phase(phase) {}

protected:
    void Start() override;
    void Update() override;

private:
    float _radius;
    float _period;
    float _turnDegrees;
    float _phase;
    Engine::Vector3 _home;
    float _baseYaw = 0.0f;
};

} // namespace Content

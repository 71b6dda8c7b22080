#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// Draws the hint over the board: a glowing ring on the centre tile of the move the controller
// shows, and arrows turning the way the move turns. It only follows what the controller says.
class HintMarker : public Engine::Behaviour {
public:
    static constexpr float arrowRadius = 1.25f;
    // Degrees a second the arrows drift in the move's direction, so the sense reads at once.
    static constexpr float driftSpeed = 40.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> _mark;
    Engine::Handle<Engine::GameObject> _arrows;
    float _drift = 0.0f;
};

} // namespace Content

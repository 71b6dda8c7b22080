#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Content {

// Lets the title's drifting pads and the dragonfly take the light of the difficulty shown, so
// the morning pads do not glow on the night pond. The light glides over a second.
class HourLight : public Engine::Behaviour {
public:
    static constexpr float glideSeconds = 1.0f;

protected:
    void LateUpdate() override;

private:
    Engine::Color _light = Engine::Color::White();
};

} // namespace Content

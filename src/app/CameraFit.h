#pragma once

#include "engine/scene/Behaviour.h"

// Keeps the design canvas's width in view on an orthographic camera: tall windows see more
// above and below rather than less at the sides. One world unit is 100 design pixels.
class CameraFit : public Engine::Behaviour {
public:
    static constexpr float HalfWidth = 6.4f;
    static constexpr float HalfHeight = 3.6f;

protected:
    void LateUpdate() override;
};

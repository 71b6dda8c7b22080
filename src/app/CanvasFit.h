#pragma once

#include "engine/scene/Behaviour.h"

// Scales the canvas on its object as the world camera is fitted (CameraFit): the 1280 x 720
// layout fills the height of wide screens and the width of tall ones, so the interface and
// the world stay in register.
class CanvasFit : public Engine::Behaviour {
protected:
    void LateUpdate() override;
};

#pragma once

#include "engine/scene/Behaviour.h"

namespace Vellmar {

// Lays its canvas out at the width of the loading screen's picture and 1080 high, so a screen
// drawn over the loading overlay lines up with it.
class CustomCanvasSizer : public Engine::Behaviour {
public:
    static constexpr float referenceHeight = 1080.0f;

protected:
    void Start() override;
};

} // namespace Vellmar

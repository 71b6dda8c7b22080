#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine::UI {
class RectTransform;
}

namespace Vellmar {

// Fits a full-screen picture to the screen's shape once, when it starts: 16:9 at the parent's
// full height, or, stretching across, by the main camera's aspect ratio.
class CustomImageSizer : public Engine::Behaviour {
public:
    static constexpr float wide = 1.7777778f;
    static constexpr float tall = 0.5625f;
    static constexpr float midHeight = 1200.0f;
    static constexpr float narrowShare = 0.25f;

    bool stretchHorizontal = false;

    // What Start does for a camera aspect ratio.
    static void Fit(Engine::UI::RectTransform& rect, bool stretchHorizontal, float aspect);

protected:
    void Start() override;
};

} // namespace Vellmar

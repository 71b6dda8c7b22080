#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

// Sets how many pixels a canvas unit is on the canvas's object. With ScaleWithScreenSize the
// layout is made for referenceResolution and grows or shrinks with the screen, following its
// width (match 0), its height (match 1) or a blend between them (averaged on a log scale, so
// twice as wide and half as high at match 0.5 gives scale 1).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.0f;
    // For ConstantPixelSize.
    float scaleFactor = 1.0f;

    // Pixels per canvas unit on a screen (or camera view) of that size.
    float ScaleFor(Vector2 pixelSize) const;
};

} // namespace Engine::UI

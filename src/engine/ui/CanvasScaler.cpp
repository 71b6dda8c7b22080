/*
 * Turns a pixel size into pixels per canvas unit, by a fixed factor or against the reference
 * resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float CanvasScaler::ScaleFor(Vector2 pixelSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || pixelSize.x <= 0.0f || pixelSize.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(pixelSize.x / referenceResolution.x);
    const float logHeight = std::log2(pixelSize.y / referenceResolution.y);
    // For 3840 x 1080 against 1920 x 1080 the logs are 1 and 0, so match 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Engine::UI

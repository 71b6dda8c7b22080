/*
 * Recomputes the scaler's settings every late update from the current screen size, with the
 * reference size derived from CameraFit's constants.
 */
#include "app/CanvasFit.h"

#include "app/CameraFit.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"

void CanvasFit::LateUpdate() {
    auto* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (scaler == nullptr) {
        return;
    }
    const Engine::Vector2 screen = Engine::UI::CanvasSystem::ScreenSize();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {CameraFit::HalfWidth * 200.0f, CameraFit::HalfHeight * 200.0f};
    // Cross-multiplied, so a zero height divides nothing. 1920 x 1200 gives 6912 against 7680: not
    // wide, so the width is matched.
    const bool wide = screen.x * CameraFit::HalfHeight >= screen.y * CameraFit::HalfWidth;
    scaler->matchWidthOrHeight = wide ? 1.0f : 0.0f;
}

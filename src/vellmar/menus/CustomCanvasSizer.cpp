/*
 * Copies the overlay's width into the canvas scaler once, in Start. Without a scaler, a loading
 * screen or a rectangle to measure, the canvas keeps its own resolution.
 */
#include "vellmar/menus/CustomCanvasSizer.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "vellmar/flow/LoadingScreen.h"

namespace Vellmar {

void CustomCanvasSizer::Start() {
    Engine::UI::CanvasScaler* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (scaler == nullptr || !LoadingScreen::current) {
        return;
    }
    const LoadingScreen& overlay = *LoadingScreen::current;
    // rt takes precedence, and rect is measured only when rt is not set.
    const Engine::UI::RectTransform* measured = overlay.rt ? overlay.rt.Get() : overlay.rect.Get();
    if (measured == nullptr) {
        return;
    }
    scaler->referenceResolution = {measured->Size().x, referenceHeight};
}

} // namespace Vellmar

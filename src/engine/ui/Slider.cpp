/*
 * Turns raw input into a stepped value from 0 to 1 and updates the fill before listeners are
 * called.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Slider::Snapped(float raw) const {
    const float clamped = std::clamp(raw, 0.0f, 1.0f);
    if (step <= 0.0f) {
        return clamped;
    }
    // Rounding can overshoot the end: with step 0.6, raw 1 becomes two steps, 1.2, and is clamped
    // to 1.
    return std::clamp(std::round(clamped / step) * step, 0.0f, 1.0f);
}

void Slider::SetValue(float raw) {
    const float next = Snapped(raw);
    if (next == value) {
        return;
    }
    value = next;
    ShowFill();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float raw) {
    value = Snapped(raw);
    ShowFill();
}

void Slider::ShowFill() {
    if (RectTransform* shown = fill.Get()) {
        shown->SetAnchors(shown->anchorMin, {value, shown->anchorMax.y});
    }
}

} // namespace Engine::UI

/*
 * Clamps a scroll area's content horizontally: Start finds the area and subscribes to it, then
 * each value change pulls the content back inside the limits.
 */
#include "vellmar/menus/ScrollRectController.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vellmar {

void ScrollRectController::Start() {
    // Content scrolled left has a negative x, so a limit of 300 becomes -300 and OnValueChanged
    // holds x between -300 and 0.
    maxX = -maxX;
    if (!scrollRect) {
        scrollRect = GetComponent<Engine::UI::ScrollRect>();
    }
    if (scrollRect) {
        changed = scrollRect->onValueChanged.AddListener([this](Engine::Vector2 value) { OnValueChanged(value); });
    }
}

void ScrollRectController::OnValueChanged(Engine::Vector2 /*_value*/) {
    if (!scrollRect || !scrollRect->content) {
        return;
    }
    Engine::UI::RectTransform& content = *scrollRect->content;
    if (content.anchoredPosition.x > 0.0f) {
        content.anchoredPosition = {0.0f, 0.0f};
    } else if (content.anchoredPosition.x < maxX) {
        content.anchoredPosition = {maxX, 0.0f};
    }
}

} // namespace Vellmar

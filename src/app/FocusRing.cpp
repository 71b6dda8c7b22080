/*
 * Copies the button's selected state to the ring object once per late update, and does nothing
 * while either is absent.
 */
#include "app/FocusRing.h"

#include "engine/ui/Button.h"

void FocusRing::LateUpdate() {
    Engine::GameObject* shown = ring.Get();
    const auto* button = GetComponent<Engine::UI::Button>();
    if (shown == nullptr || button == nullptr) {
        return;
    }
    const bool focused = button->IsSelected();
    // SetActive is called on a change, not every frame.
    if (shown->ActiveSelf() != focused) {
        shown->SetActive(focused);
    }
}

/*
 * Gives the pointer its state for the frame from the mouse or, when touch is in use, from the
 * first listed touch.
 */
#include "engine/input/Pointer.h"

#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

void Pointer::EndFrame(const Mouse& mouse, const Touchscreen& touchscreen) {
    if (type != PointerType::Touch) {
        const ButtonState& left = mouse.LeftButton();
        position = mouse.Position();
        delta = mouse.Delta();
        press.Set(left.IsPressed(), left.WasPressedThisFrame(), left.WasReleasedThisFrame());
        return;
    }
    if (touchscreen.Touches().empty()) {
        // Position stays at the last touch, as no finger is left to give a new one.
        delta = {};
        press.Set(false, false, false);
        return;
    }
    const Touch& first = touchscreen.Touches().front();
    const bool gone = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
    position = first.position;
    delta = first.delta;
    // An ended or cancelled touch reads as released, not held.
    press.Set(!gone, first.phase == TouchPhase::Began, gone);
}

} // namespace Engine

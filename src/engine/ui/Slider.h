#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// A value from 0 to 1 in even steps, beside a focusable button on the same object: while the
// button has the focus, Left and Right (keys, d-pad or stick) step the value down and up
// instead of moving the focus. The fill's right edge follows the value, so its width shows it.
class Slider : public Behaviour {
public:
    float step = 0.1f;
    Event<float> onValueChanged;
    Handle<RectTransform> fill;

    float Value() const { return value; }
    // Clamped to 0..1 and snapped to the steps; listeners hear only a change.
    void SetValue(float value);
    // Shows a value without telling the listeners (the setting changed elsewhere).
    void SetValueWithoutNotify(float value);
    void Nudge(int steps) { SetValue(value + static_cast<float>(steps) * step); }

protected:
    void OnEnable() override { ShowFill(); }

private:
    float Snapped(float raw) const;
    void ShowFill();

    float value = 1.0f;
};

} // namespace Engine::UI

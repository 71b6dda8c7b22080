#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Engine::UI {
class ScrollRect;
}

namespace Vellmar {

// Keeps a horizontally scrolling area between its origin and maxX to the left.
class ScrollRectController : public Engine::Behaviour {
public:
    // Set as a positive distance; negated when the component starts.
    float maxX = 0.0f;
    // The scroll area on the same object when not set.
    Engine::Handle<Engine::UI::ScrollRect> scrollRect;

    // Bound to the area's value-changed notification; the value itself is not used.
    void OnValueChanged(Engine::Vector2 _value);

protected:
    void Start() override;

private:
    Engine::Subscription changed;
};

} // namespace Vellmar

#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

class RectTransform;

// A scroll area: the content rectangle moves inside the viewport (its own rectangle unless
// set; give the viewport a RectMask to clip). Dragging moves the content with the pointer, and
// on release it glides on and slows down (inertia); the wheel scrolls it too. Snapping to
// pages is left to whoever listens to onValueChanged.
//
// The normalised position is 0 with the content's left (bottom) edge at the viewport's, 1 with
// its right (top) edge at the viewport's. onValueChanged fires once in every frame in which the
// content moved, however it moved (drag, glide, code), with the position after the move.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // The share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 30.0f;

    Event<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // Canvas units per second of the glide.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    bool OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    bool OnScroll(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Moves the content's anchored position to the value, within the bounds when clamped.
    void MoveContentTo(Vector2 anchored);
    Vector2 Clamp(Vector2 anchored) const;
    Vector2 AxisMask(Vector2 value) const;

    bool dragging = false;
    Vector2 dragStartPointer;
    Vector2 dragStartContent;
    Vector2 velocity;
    Vector2 previousContent;
    Vector2 reportedContent;
    bool reported = false;
};

} // namespace Engine::UI

/*
 * Scrolls a content rectangle past a view by changing its anchoredPosition, from drags, the wheel,
 * a normalized position or a glide. Each of these goes through MoveContentTo, which applies the
 * bounds. Measuring is done in screen pixels, and distances are divided by the scale of the
 * content's parent to become anchored units. LateUpdate takes the speed from previousContent
 * during a drag, glides after it, and compares with reportedContent to raise onValueChanged, so
 * the handlers only move the content.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// Below this speed (canvas units per second) a glide stops.
constexpr float StopSpeed = 1.0f;

// One direction of the view and content in screen pixels, so x and y share the same arithmetic.
// Callers fill it by position, so the field order matters.
struct Axis {
    float viewMin;
    float viewSize;
    float contentMin;
    float contentSize;
};

float Normalized(const Axis& axis) {
    const float hidden = axis.contentSize - axis.viewSize;
    // Content that fits has nothing to scroll through, and dividing by a zero or negative overhang
    // would mislead, so the answer is just one end or the other.
    if (hidden <= 0.001f) {
        return axis.viewMin > axis.contentMin ? 1.0f : 0.0f;
    }
    // A view from 0 to 100 over content 300 wide starting at -50 gives 50 / 200 = 0.25. The result
    // is not clamped, so content dragged past an edge reads below 0 or above 1.
    return (axis.viewMin - axis.contentMin) / hidden;
}

// The content's lower edge that keeps it covering the view (or, smaller, inside it).
float ClampedMin(const Axis& axis, float contentMin) {
    const float viewMax = axis.viewMin + axis.viewSize;
    // Which bound is lower depends on the sizes, hence the min and max. For a view from 0 to 100,
    // content of 300 may start from -200 to 0, and content of 40 from 0 to 60.
    const float low = std::min(viewMax - axis.contentSize, axis.viewMin);
    const float high = std::max(viewMax - axis.contentSize, axis.viewMin);
    return std::clamp(contentMin, low, high);
}

Vector2 ParentScale(const RectTransform& rect) {
    const Engine::Transform* parent = rect.Transform().Parent();
    const Vector2 scale = parent != nullptr ? RectTransform::FrameOf(parent->GameObject()).scale : Vector2{1.0f, 1.0f};
    // A zero scale is replaced by 1 because callers divide by this.
    return {scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
}

} // namespace

RectTransform* ScrollRect::View() const {
    if (viewport) {
        return viewport.Get();
    }
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::AxisMask(Vector2 value) const { return {horizontal ? value.x : 0.0f, vertical ? value.y : 0.0f}; }

Vector2 ScrollRect::NormalizedPosition() const {
    const RectTransform* view = View();
    if (!content || view == nullptr) {
        return {};
    }
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    return {Normalized({v.x, v.width, c.x, c.width}), Normalized({v.y, v.height, c.y, c.height})};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    const RectTransform* view = View();
    if (!content || view == nullptr) {
        return;
    }
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    const Vector2 scale = ParentScale(*content);
    // Normalized solved for the content's edge: 0.25 with 200 hidden and the view at 0 puts it at
    // -50.
    const float wantX = v.x - value.x * (c.width - v.width);
    const float wantY = v.y - value.y * (c.height - v.height);
    Vector2 anchored = content->anchoredPosition;
    // An axis on which the content fits keeps its position, whatever value was asked for.
    if (c.width > v.width) {
        anchored.x += (wantX - c.x) / scale.x;
    }
    if (c.height > v.height) {
        anchored.y += (wantY - c.y) / scale.y;
    }
    MoveContentTo(anchored);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

Vector2 ScrollRect::Clamp(Vector2 anchored) const {
    const RectTransform* view = View();
    if (movementType != MovementType::Clamped || !content || view == nullptr) {
        return anchored;
    }
    const Rect v = view->ScreenRect();
    const Rect c = content->ScreenRect();
    const Vector2 scale = ParentScale(*content);
    // Where the content's corner would be at the asked position, kept in bounds, and back.
    const Vector2 shift = anchored - content->anchoredPosition;
    const float minX = c.x + shift.x * scale.x;
    const float minY = c.y + shift.y * scale.y;
    const float keptX = ClampedMin({v.x, v.width, c.x, c.width}, minX);
    const float keptY = ClampedMin({v.y, v.height, c.y, c.height}, minY);
    // Only the correction is converted back: at scale 2, a corner asked for at 30 but kept at 0
    // takes 15 off the anchored position. Within bounds the correction is exactly zero.
    return {anchored.x + (keptX - minX) / scale.x, anchored.y + (keptY - minY) / scale.y};
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    if (!content) {
        return;
    }
    content->anchoredPosition = Clamp(anchored);
}

bool ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content || (!horizontal && !vertical)) {
        // Refusing lets an object further up take the drag.
        return false;
    }
    dragging = true;
    dragStartPointer = data.position;
    dragStartContent = content->anchoredPosition;
    previousContent = dragStartContent;
    // Taking hold of the content ends a glide still running.
    velocity = {};
    return true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging || !content) {
        return;
    }
    const Vector2 scale = ParentScale(*content);
    const Vector2 moved = data.position - dragStartPointer;
    const Vector2 units{moved.x / scale.x, moved.y / scale.y};
    const Vector2 now = content->anchoredPosition;
    // Worked out from the start of the drag, not added up step by step, so after overshooting a
    // clamped edge the content moves again only once the pointer is back where it met that edge. A
    // locked axis keeps its present value.
    MoveContentTo({horizontal ? dragStartContent.x + units.x : now.x, vertical ? dragStartContent.y + units.y : now.y});
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging = false; }

bool ScrollRect::OnScroll(const PointerEventData& data) {
    if (!content || (!horizontal && !vertical)) {
        return false;
    }
    // Wheel up shows what lies above (or, scrolling sideways only, to the right).
    Vector2 step{data.scroll.x, -data.scroll.y};
    if (vertical && !horizontal) {
        // With one axis open the stronger wheel direction drives it, so a scroll of {3, 1} moves a
        // vertical area by 3 steps.
        step = {0.0f, std::abs(step.x) > std::abs(step.y) ? step.x : step.y};
    } else if (horizontal && !vertical) {
        step = {std::abs(step.y) > std::abs(step.x) ? step.y : step.x, 0.0f};
    }
    // Otherwise a glide in progress would carry on after the wheel step.
    velocity = {};
    MoveContentTo(content->anchoredPosition + step * scrollSensitivity);
    return true;
}

void ScrollRect::OnEnable() {
    dragging = false;
    velocity = {};
    // False while there is no content, which makes LateUpdate take the first position it sees as
    // the start without raising the event.
    reported = static_cast<bool>(content);
    if (content) {
        reportedContent = content->anchoredPosition;
        previousContent = reportedContent;
    }
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 now = content->anchoredPosition;
    if (!inertia) {
        velocity = {};
    } else if (dragging) {
        if (dt > 0.0f) {
            const Vector2 measured = (now - previousContent) / dt;
            // Blending evens out jumpy frames: at 0.02 s the speed goes a fifth of the way to the
            // measured one, and from 0.1 s it takes it whole. Holding still before letting go
            // therefore lets the glide die down.
            velocity = Vector2::Lerp(velocity, measured, std::min(1.0f, dt * 10.0f));
        }
    } else if (velocity != Vector2{} && dt > 0.0f) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
        // half a second keeps half.
        velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        // Decay alone only creeps towards zero, so slow axes are cut off here, and locked ones are
        // dropped.
        velocity = AxisMask({std::abs(velocity.x) < StopSpeed ? 0.0f : velocity.x,
                             std::abs(velocity.y) < StopSpeed ? 0.0f : velocity.y});
        const Vector2 wanted = now + velocity * dt;
        MoveContentTo(wanted);
        // A glide that runs into the edge stops there instead of pressing on.
        const Vector2 got = content->anchoredPosition;
        // Exact comparison works because an unclamped move stores the wanted value as it is.
        if (got.x != wanted.x) {
            velocity.x = 0.0f;
        }
        if (got.y != wanted.y) {
            velocity.y = 0.0f;
        }
    }
    // Taken after the glide's move, so the next call measures only what happened since.
    previousContent = content->anchoredPosition;
    if (!reported) {
        // The content was given after the area was enabled: that is where it starts.
        reported = true;
        reportedContent = content->anchoredPosition;
        return;
    }
    if (content->anchoredPosition == reportedContent) {
        return;
    }
    onValueChanged.Invoke(NormalizedPosition());
    // A listener may move the content itself (keeping it in bounds); that is not a new change.
    reportedContent = content->anchoredPosition;
    // Moved along too, or a listener's correction during a drag would be measured as speed.
    previousContent = reportedContent;
}

} // namespace Engine::UI

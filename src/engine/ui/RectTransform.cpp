/*
 * Turns anchors, offsets, pivot and transform into screen frames, and edits those fields by
 * corner. FrameOf climbs the hierarchy until a root canvas gives its frame or the parents run out,
 * and Place is then applied on the way back down, parent before child. No frame is stored here, so
 * each query climbs again and sees the fields as they are at that moment.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace Engine::UI {

namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

} // namespace

RectTransform& RectTransform::Create(std::string name, Engine::Transform* parent) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, RectTransform& parent) {
    return Create(std::move(name), &parent.Transform());
}

RectTransform& RectTransform::Of(Engine::GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - OffsetMin();
    sizeDelta -= change;
    // The pivot takes its share of the change so the upper corner stays: with pivot 0.5 and size
    // 100, moving the lower offset from -50 to -30 gives size 80 and position 10, and the upper
    // offset is still 50.
    anchoredPosition += Vector2{change.x * (1.0f - pivot.x), change.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2{change.x * pivot.x, change.y * pivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // Offsets are only meaningful once the anchors are set, and both are set from scratch here.
    anchoredPosition = {};
    // With position and size delta both zero, both offsets start at zero whatever the pivot.
    // Insets of 10 left and 20 right then give a size delta of -30, so a parent 200 wide leaves
    // 170.
    sizeDelta = {};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::Pin(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    anchorMin = anchorAndPivot;
    anchorMax = anchorAndPivot;
    pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

RectTransform::Frame RectTransform::Place(const Frame& parent) const {
    const Rect& area = parent.local;
    const Vector2 anchorLow = area.Min() + Times(area.Size(), anchorMin);
    const Vector2 anchorHigh = area.Min() + Times(area.Size(), anchorMax);
    const Vector2 low = anchorLow + OffsetMin();
    const Vector2 high = anchorHigh + OffsetMax();
    const Vector2 size = high - low;
    const Vector2 pivotPoint = low + Times(size, pivot);

    const Vector3 moved = Transform().LocalPosition();
    const Vector3 scaled = Transform().LocalScale();
    Frame frame;
    // The transform's position is added in the parent's units, before the parent's scale and
    // untouched by this element's own.
    frame.origin = parent.ToScreen(pivotPoint + Vector2{moved.x, moved.y});
    frame.scale = Times(parent.scale, Times({scaled.x, scaled.y}, lookScale));
    // Local zero is the pivot, which is why scaling leaves that point in place: a width of 100
    // with pivot 0.25 runs from -25 to 75.
    frame.local = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    return frame;
}

RectTransform::Frame RectTransform::FrameOf(const Engine::GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsRootCanvas()) {
        return canvas->RootFrame();
    }
    const Engine::Transform* parent = object.Transform().Parent();
    Frame above;
    if (parent != nullptr) {
        above = FrameOf(parent->GameObject());
    } else {
        // Outside any canvas the screen itself is the parent, one pixel a unit.
        const Vector2 screen = CanvasSystem::ScreenSize();
        above.local = Rect(0.0f, 0.0f, screen.x, screen.y);
    }
    const RectTransform* own = object.GetComponent<RectTransform>();
    // An object without a rectangle hands its parent's frame on unchanged, so its own transform
    // position and scale do not count for what lies below it.
    return own != nullptr ? own->Place(above) : above;
}

RectTransform::Frame RectTransform::ComputeFrame() const { return FrameOf(GameObject()); }

Canvas* RectTransform::RootCanvas() const {
    for (Engine::Transform* at = &Transform(); at != nullptr; at = at->Parent()) {
        Canvas* canvas = at->GameObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsRootCanvas()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace Engine::UI

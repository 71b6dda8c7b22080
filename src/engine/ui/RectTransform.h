#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Engine::UI {

class Canvas;

// The layout rectangle of a UI element, relative to its parent's rectangle. Units are canvas
// units (pixels of the reference resolution under a scaling canvas), origin bottom-left, y up.
//
// The anchors are fractions of the parent's rectangle: equal anchors pin the element to one
// point, apart they stretch it. anchoredPosition moves the pivot from the anchor point (the
// anchors blended by the pivot); sizeDelta is how much larger the element is than the space
// between its anchors (its plain size when the anchors meet). The offsets are the same facts
// seen as distances of the corners from the anchor corners.
//
// The object's transform also counts: its local position x, y adds to the anchored position
// and its local scale (with lookScale) scales the element and everything inside it about the
// pivot, so transform animations move and grow UI elements as they do world objects.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    // A further scale owned by the element's looks (a button grows when highlighted), kept apart
    // from the transform's scale so animations and looks do not overwrite each other.
    Vector2 lookScale{1.0f, 1.0f};

    // Where an element lands on screen: screen = origin + scale * local, with local measured
    // from the element's pivot in canvas units.
    struct Frame {
        Vector2 origin;
        Vector2 scale{1.0f, 1.0f};
        Rect local; // the element's rectangle around its pivot

        Vector2 ToScreen(Vector2 localPoint) const {
            return {origin.x + scale.x * localPoint.x, origin.y + scale.y * localPoint.y};
        }
        Vector2 ToLocal(Vector2 screenPoint) const {
            return {(screenPoint.x - origin.x) / scale.x, (screenPoint.y - origin.y) / scale.y};
        }
        Rect ScreenRect() const { return Rect::FromMinMax(ToScreen(local.Min()), ToScreen(local.Max())); }
    };

    // A new active object with a rectangle, under parent (or at the scene's root).
    static RectTransform& Create(std::string name, Engine::Transform* parent = nullptr);
    static RectTransform& Create(std::string name, RectTransform& parent);
    // The object's rectangle, added when it has none.
    static RectTransform& Of(Engine::GameObject& object);

    Vector2 OffsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vector2 OffsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y)};
    }
    // Moves one corner and leaves the other where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Shorthands for the usual layouts.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by the given distances.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Pins a fixed size to one point of the parent (anchor and pivot both at that point).
    void Pin(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    // This element's frame given its parent's (what the canvas walk uses, top down).
    Frame Place(const Frame& parent) const;
    // This element's frame, worked out up the hierarchy to its canvas.
    Frame ComputeFrame() const;
    // The rectangle in screen pixels.
    Rect ScreenRect() const { return ComputeFrame().ScreenRect(); }
    // The rectangle's size in canvas units (before any transform scale).
    Vector2 Size() const { return ComputeFrame().local.Size(); }

    // The nearest canvas at or above this element that draws on its own, or null.
    Canvas* RootCanvas() const;

    // The frame of an object inside a canvas: its rectangle's, or its parent's when it has none.
    static Frame FrameOf(const Engine::GameObject& object);
};

} // namespace Engine::UI

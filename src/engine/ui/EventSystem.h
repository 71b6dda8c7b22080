#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine {
class InputDevices;
class InputSystem;
} // namespace Engine

namespace Engine::UI {

class Button;
class Canvas;
class Graphic;

// Turns the pointer and the keyboard into UI events, once per frame right after the input
// devices refresh (so every Update already sees the frame's clicks). One per run, reachable
// through Current() while it lives.
//
// The pointer (mouse, pen or first finger) hits the topmost graphic under it: the last drawn
// of the topmost canvas, among graphics that are raycast targets, inside their masks, and not
// under a group that lets the pointer through. The arrow keys move the focus along the focused
// button's navigation; Enter and Space press it. With nothing focused, an arrow key focuses
// the last focused button if it is still there, else firstSelected. A game controller does the
// same with its d-pad or left stick and A. A focused button with a Slider takes Left and Right
// for its value instead. Tab and Shift+Tab step through the buttons one could
// click now (shown, and not covered by something else at their centre) in reading order: rows
// from the top, each from the left.
//
// The focus is shown as a ring (FocusRing) while it came from the keys or a pad: the pointer's
// own focus needs none, and a ring following every click would only distract.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();

    void AttachTo(InputSystem& input);
    // One frame of UI events from the devices' state (what the attached system does).
    void Process(const InputDevices& devices);

    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };
    // Every graphic the pointer would hit there, topmost first.
    static std::vector<Hit> RaycastAll(Vector2 screenPoint);
    // The object of the topmost hit, or null.
    static Engine::GameObject* Raycast(Vector2 screenPoint);

    // Whether the pointer was over UI at this frame's processing (false once a finger lifts),
    // for game code that must leave such taps to the UI.
    bool IsPointerOverGameObject() const { return static_cast<bool>(hovered); }
    // Whether a point is over UI now.
    static bool IsPointerOverUi(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    Engine::GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    // The focused button while it can act on Enter and the arrows: shown, enabled and in a
    // group that takes input. A focus left on a button that went away holds no keys.
    Button* FocusedButton() const;
    // Moves the focus (null clears it); the buttons involved hear OnDeselect and OnSelect.
    void SetSelectedGameObject(Engine::GameObject* object);
    Handle<Engine::GameObject> firstSelected;
    // The focus was last moved or used by the keys or a pad, not the pointer: it is shown.
    bool FocusVisible() const { return focusVisible; }
    void SetFocusVisible(bool visible) { focusVisible = visible; }

    // The buttons Tab steps through now, in reading order.
    static std::vector<Button*> ReadingOrder();

    Engine::GameObject* HoveredObject() const { return hovered.Get(); }
    Engine::GameObject* PressedObject() const { return data.pointerPress.Get(); }
    bool IsDragging() const { return static_cast<bool>(dragTarget); }

    // Pixels the pointer must travel while pressed before a drag begins.
    float dragThreshold = 10.0f;

private:
    void UpdateHover(Engine::GameObject* hit);
    void PointerDown(Engine::GameObject* hit);
    void PointerHeld();
    void PointerUp(Engine::GameObject* hit);
    void Scroll(Engine::GameObject* hit, Vector2 amount);
    void Keys(const InputDevices& devices);
    void Move(Navigation::Direction direction);
    void Tab(bool backwards);

    Subscription refreshed;
    PointerEventData data;
    Handle<Engine::GameObject> hovered;
    std::vector<Handle<Engine::GameObject>> hoverChain;
    Handle<Engine::GameObject> pressHit;
    Handle<Engine::GameObject> dragTarget;
    Handle<Engine::GameObject> selected;
    Handle<Engine::GameObject> lastSelected;
    bool pressing = false;
    bool focusVisible = false;
};

} // namespace Engine::UI

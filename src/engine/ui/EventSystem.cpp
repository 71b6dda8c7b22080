/*
 * Each call to Process measures the pointer against the last frame, raycasts once, and passes that
 * hit to hover, press, drag, release and scroll in that order, with the keys last. The pointer
 * steps share one PointerEventData, so handlers see whatever the earlier steps left in it. Events
 * climb the Transform parents from the hit object, while focus is kept apart as handles to the
 * selected and last selected objects. Pointer presses, arrow moves and Tab all change focus
 * through SetSelectedGameObject, which keeps the OnDeselect and OnSelect calls paired.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Set by the newest constructor and cleared only by the system it points to; it does not own the
// system.
EventSystem* currentEventSystem = nullptr;

bool IsLive(const Engine::GameObject* object) {
    return object != nullptr && !object->IsDestroyed() && object->ActiveInHierarchy();
}

// The handlers of an object that may hear events now.
std::vector<PointerHandler*> HandlersOf(Engine::GameObject* object) {
    // The list is built before any handler is called, so the callers' loops do not walk the
    // component list while handlers run. A null, destroyed or inactive object gives an empty list.
    std::vector<PointerHandler*> found;
    if (!IsLive(object)) {
        return found;
    }
    for (const std::unique_ptr<Component>& component : object->Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        // The enabled test applies only to components that are Behaviours; any other component
        // passes on not being destroyed.
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (behaviour != nullptr && !behaviour->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get())) {
            found.push_back(handler);
        }
    }
    return found;
}

// Offers the event to each object from the hit upwards; the first whose handlers take it wins.
template <class Offer>
Engine::GameObject* FirstTaker(Engine::GameObject* from, Offer offer) {
    // A parent with no live handlers gives an empty list and the climb goes on past it. A null
    // start returns null.
    for (Engine::Transform* at = from != nullptr ? &from->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        bool taken = false;
        for (PointerHandler* handler : HandlersOf(&at->GameObject())) {
            // The offer stands on the left of || so that every handler on the object hears the
            // event, even after one has taken it.
            taken = offer(*handler) || taken;
        }
        if (taken) {
            return &at->GameObject();
        }
    }
    return nullptr;
}

// An object counts as above itself, and a null object is under nothing, so a release over empty
// space fails this test and makes no click.
bool IsAtOrAbove(const Engine::GameObject& ancestor, const Engine::GameObject* object) {
    for (const Engine::Transform* at = object != nullptr ? &object->Transform() : nullptr; at != nullptr;
         at = at->Parent()) {
        if (&at->GameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// Focus handles may outlast a button's ability to act, so callers pass them through here each time
// instead of trusting an earlier answer.
Button* FocusableButton(Engine::GameObject* object) {
    Button* button = IsLive(object) ? object->GetComponent<Button>() : nullptr;
    return button != nullptr && button->IsInteractable() ? button : nullptr;
}

} // namespace

EventSystem::EventSystem() {
    if (currentEventSystem != nullptr) {
        Log::Warning("A second event system replaces the first as the current one");
    }
    currentEventSystem = this;
}

EventSystem::~EventSystem() {
    // A system that was already replaced must not clear the pointer, or destroying the older one
    // would make Current() null while the newer one still runs.
    if (currentEventSystem == this) {
        currentEventSystem = nullptr;
    }
}

EventSystem* EventSystem::Current() { return currentEventSystem; }

Button* EventSystem::FocusedButton() const { return FocusableButton(selected.Get()); }

void EventSystem::AttachTo(InputSystem& input) {
    InputSystem* source = &input;
    // The listener holds plain pointers to this system and to the input, so both must be alive
    // whenever the refresh event fires. The subscription is kept in a member to tie it to this
    // object.
    refreshed = input.Refreshed().AddListener([this, source] { Process(source->Devices()); });
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Hit> hits;
    std::vector<CanvasItem> items;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Canvases and their items are both walked backwards, because what is drawn last lies on top;
    // this is what makes the first hit the topmost.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        items.clear();
        (*canvas)->Collect(items);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (!item->graphic->raycastTarget || !item->blocksRaycasts || !item->rect.Contains(screenPoint)) {
                continue;
            }
            if (item->clip && !item->clip->Contains(screenPoint)) {
                continue;
            }
            hits.push_back({item->graphic, *canvas});
        }
    }
    return hits;
}

Engine::GameObject* EventSystem::Raycast(Vector2 screenPoint) {
    const std::vector<Hit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front().graphic->GameObject();
}

void EventSystem::Process(const InputDevices& devices) {
    const Pointer& pointer = devices.CurrentPointer();
    const ButtonState& press = pointer.Press();
    const Vector2 position = pointer.Position();
    // The delta must be taken before the stored position is overwritten.
    data.delta = position - data.position;
    data.position = position;
    // A lifted finger is nowhere: nothing stays hovered on a touch screen.
    const bool touch = pointer.Type() == PointerType::Touch;
    // The release frame of a touch still counts as present, since PointerUp needs a hit under the
    // finger to recognise a click.
    const bool present = !touch || press.IsPressed() || press.WasPressedThisFrame() || press.WasReleasedThisFrame();
    Engine::GameObject* hit = present ? Raycast(position) : nullptr;

    UpdateHover(hit);
    if (press.WasPressedThisFrame() || (pointer.Type() == PointerType::Mouse && data.delta != Vector2{})) {
        focusVisible = false;
    }
    if (press.WasPressedThisFrame()) {
        PointerDown(hit);
    }
    // A press and release within one frame skips this step but still runs PointerDown and then
    // PointerUp, so a very quick tap clicks.
    if (pressing && press.IsPressed()) {
        PointerHeld();
    }
    // The second condition ends a press whose button is no longer down even if no release was
    // reported for this frame.
    if (pressing && (press.WasReleasedThisFrame() || !press.IsPressed())) {
        PointerUp(hit);
    }
    if (const Mouse* mouse = devices.CurrentMouse(); mouse != nullptr && mouse->Scroll() != Vector2{}) {
        Scroll(hit, mouse->Scroll());
    }
    Keys(devices);
}

void EventSystem::UpdateHover(Engine::GameObject* hit) {
    // The chain runs from the hit object up to its root, so moving from a button's label to its
    // picture leaves the button in both chains and it hears neither exit nor enter.
    std::vector<Handle<Engine::GameObject>> chain;
    for (Engine::Transform* at = hit != nullptr ? &hit->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        chain.emplace_back(at->GameObject());
    }
    const auto contains = [](const std::vector<Handle<Engine::GameObject>>& list, const Handle<Engine::GameObject>& one) {
        return std::find(list.begin(), list.end(), one) != list.end();
    };
    hovered = hit;
    data.pointerEnter = hit;
    // The old chain is set aside and the new one stored before any handler runs, so the member
    // already describes the present hover during the calls.
    const std::vector<Handle<Engine::GameObject>> before = std::move(hoverChain);
    hoverChain = chain;
    for (const Handle<Engine::GameObject>& left : before) {
        if (left && !contains(chain, left)) {
            for (PointerHandler* handler : HandlersOf(left.Get())) {
                handler->OnPointerExit(data);
            }
        }
    }
    // Exits ran from the innermost object outwards; enters run the other way, so a parent hears of
    // the pointer before its child.
    for (auto entered = chain.rbegin(); entered != chain.rend(); ++entered) {
        if (*entered && !contains(before, *entered)) {
            for (PointerHandler* handler : HandlersOf(entered->Get())) {
                handler->OnPointerEnter(data);
            }
        }
    }
}

void EventSystem::PointerDown(Engine::GameObject* hit) {
    pressing = true;
    // The raw hit is kept as well as the object that takes the press, because a drag is offered
    // from the hit upwards and may go to a different object.
    pressHit = hit;
    dragTarget.Reset();
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPress = FirstTaker(hit, [this](PointerHandler& handler) { return handler.OnPointerDown(data); });

    // Pressing a button focuses it; pressing anything else takes the focus away.
    Button* button = nullptr;
    for (Engine::Transform* at = hit != nullptr ? &hit->Transform() : nullptr; at != nullptr && button == nullptr;
         at = at->Parent()) {
        // The search stops at the nearest button even if it cannot be used, so pressing a disabled
        // button clears the focus instead of giving it to a button further up.
        button = at->GameObject().GetComponent<Button>();
    }
    const bool focusable = button != nullptr && button->IsInteractable() &&
                           button->navigation.mode != Navigation::Mode::None;
    SetSelectedGameObject(focusable ? &button->GameObject() : nullptr);
}

void EventSystem::PointerHeld() {
    bool begun = false;
    if (!dragTarget) {
        // With the default threshold of 10, a pointer 9.9 pixels from the press position does
        // nothing yet and one exactly 10 away begins the drag. The distance is measured straight
        // from the press, not along the path.
        if (!pressHit || Vector2::Distance(data.position, data.pressPosition) < dragThreshold) {
            return;
        }
        data.dragging = true;
        dragTarget = FirstTaker(pressHit.Get(), [this](PointerHandler& handler) { return handler.OnBeginDrag(data); });
        // With no taker the target stays empty, so the offer is made again on later held frames.
        if (!dragTarget) {
            return;
        }
        // When another object takes the drag, such as a parent of the pressed one, the pressed
        // object is told the pointer went up and is then forgotten, so the release gives it no
        // click.
        if (data.pointerPress && data.pointerPress != dragTarget) {
            for (PointerHandler* handler : HandlersOf(data.pointerPress.Get())) {
                handler->OnPointerUp(data);
            }
            data.pointerPress.Reset();
        }
        begun = true;
    }
    // A pointer held still drags nothing, so a listener that moved the content stays obeyed.
    if (!begun && data.delta == Vector2{}) {
        return;
    }
    for (PointerHandler* handler : HandlersOf(dragTarget.Get())) {
        handler->OnDrag(data);
    }
}

void EventSystem::PointerUp(Engine::GameObject* hit) {
    pressing = false;
    if (Engine::GameObject* pressed = data.pointerPress.Get()) {
        for (PointerHandler* handler : HandlersOf(pressed)) {
            handler->OnPointerUp(data);
        }
        // A click needs the release to land on the pressed object or something below it. It
        // follows OnPointerUp, and comes before OnEndDrag; the dragging flag is still set for all
        // three.
        if (IsAtOrAbove(*pressed, hit)) {
            for (PointerHandler* handler : HandlersOf(pressed)) {
                handler->OnPointerClick(data);
            }
        }
    }
    if (dragTarget) {
        for (PointerHandler* handler : HandlersOf(dragTarget.Get())) {
            handler->OnEndDrag(data);
        }
    }
    data.pointerPress.Reset();
    data.dragging = false;
    dragTarget.Reset();
    pressHit.Reset();
}

void EventSystem::Scroll(Engine::GameObject* hit, Vector2 amount) {
    data.scroll = amount;
    FirstTaker(hit, [this](PointerHandler& handler) { return handler.OnScroll(data); });
    // Cleared so that later events in the shared data do not carry an old scroll amount.
    data.scroll = {};
}

void EventSystem::Keys(const InputDevices& devices) {
    const Keyboard* keyboard = devices.CurrentKeyboard();
    const Gamepad* pad = devices.CurrentGamepad();
    using Direction = Navigation::Direction;
    const std::pair<Key, Direction> arrows[] = {
        {Key::Up, Direction::Up}, {Key::Down, Direction::Down}, {Key::Left, Direction::Left}, {Key::Right, Direction::Right}};
    const std::pair<Gamepad::Direction, Direction> sticks[] = {{Gamepad::Direction::Up, Direction::Up},
                                                               {Gamepad::Direction::Down, Direction::Down},
                                                               {Gamepad::Direction::Left, Direction::Left},
                                                               {Gamepad::Direction::Right, Direction::Right}};
    // The two tables list directions in the same order, so one index serves both, and a key and a
    // stick pressed the same way in one frame move the focus once.
    for (std::size_t i = 0; i < 4; ++i) {
        const bool key = keyboard != nullptr && keyboard->WasPressedThisFrame(arrows[i].first);
        const bool stick = pad != nullptr && pad->DirectionPressedThisFrame(sticks[i].first);
        if (key || stick) {
            Move(arrows[i].second);
        }
    }
    if (keyboard != nullptr && keyboard->WasPressedThisFrame(Key::Tab)) {
        Tab(keyboard->IsPressed(Key::LeftShift) || keyboard->IsPressed(Key::RightShift));
    }
    // Alt+Enter is the fullscreen switch, not a press.
    const bool enter = keyboard != nullptr && keyboard->WasPressedThisFrame(Key::Enter) && !keyboard->AltEnterPressedThisFrame();
    const bool space = keyboard != nullptr && keyboard->WasPressedThisFrame(Key::Space);
    const bool a = pad != nullptr && pad->WasPressedThisFrame(GamepadButton::A);
    if (enter || space || a) {
        // Focus is read after the moves above, so an arrow and Enter in the same frame press the
        // newly focused button. Enter, Space and A together still press once.
        if (Button* focused = FocusableButton(selected.Get())) {
            focusVisible = true;
            focused->Press();
        }
    }
}

void EventSystem::Move(Navigation::Direction direction) {
    focusVisible = true;
    Button* focused = FocusableButton(selected.Get());
    if (focused == nullptr) {
        // The first move only brings the focus back into view.
        Button* back = FocusableButton(lastSelected.Get());
        Button* start = back != nullptr ? back : FocusableButton(firstSelected.Get());
        if (start != nullptr) {
            SetSelectedGameObject(&start->GameObject());
        }
        return;
    }
    // A slider takes Left and Right for its value.
    const bool sideways = direction == Navigation::Direction::Left || direction == Navigation::Direction::Right;
    // A disabled slider does not hold the keys: Left and Right then move the focus as on any other
    // button.
    if (Slider* slider = focused->GetComponent<Slider>(); slider != nullptr && sideways && slider->IsActiveAndEnabled()) {
        slider->Nudge(direction == Navigation::Direction::Right ? 1 : -1);
        return;
    }
    if (Button* next = focused->FindSelectable(direction)) {
        SetSelectedGameObject(&next->GameObject());
    }
}

void EventSystem::Tab(bool backwards) {
    focusVisible = true;
    const std::vector<Button*> order = ReadingOrder();
    if (order.empty()) {
        return;
    }
    Button* focused = FocusableButton(selected.Get());
    const auto at = std::find(order.begin(), order.end(), focused);
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t index = 0;
    if (at == order.end()) {
        index = backwards ? count - 1 : 0;
    } else {
        // Going back adds count - 1 to keep the remainder from being negative: of three buttons,
        // back from index 0 gives (0 + 2) % 3 = 2, and forward from index 2 gives 3 % 3 = 0.
        index = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    }
    SetSelectedGameObject(&order[static_cast<std::size_t>(index)]->GameObject());
}

std::vector<Button*> EventSystem::ReadingOrder() {
    struct Place {
        Button* button;
        Rect rect;
    };
    std::vector<Place> places;
    for (Button* button : Button::AllButtons()) {
        if (FocusableButton(&button->GameObject()) != button || button->navigation.mode == Navigation::Mode::None) {
            continue;
        }
        const Rect rect = RectTransform::FrameOf(button->GameObject()).ScreenRect();
        // One that could be clicked at its centre: shown, not covered, in a group that takes input.
        const std::vector<Hit> hits = RaycastAll(rect.Center());
        // The topmost hit may be the button's own label or picture, so a hit on any descendant
        // counts as the button being uncovered.
        if (hits.empty() || !IsAtOrAbove(button->GameObject(), &hits.front().graphic->GameObject())) {
            continue;
        }
        places.push_back({button, rect});
    }
    // Rows from the top: a button starts a new row once its centre is below the row's first by
    // more than half the smaller height; within a row, from the left.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.rect.Center().y > b.rect.Center().y; });
    std::vector<Button*> order;
    std::size_t rowStart = 0;
    while (rowStart < places.size()) {
        std::size_t rowEnd = rowStart + 1;
        const Rect& first = places[rowStart].rect;
        // Rows are measured from their first button, so small steps down do not add up. If the
        // first has its centre at 500 and height 40, one of height 30 at 490 joins it (10 < 15),
        // while one at 480 starts a new row.
        while (rowEnd < places.size() &&
               first.Center().y - places[rowEnd].rect.Center().y < 0.5f * std::min(first.height, places[rowEnd].rect.height)) {
            ++rowEnd;
        }
        std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(rowStart), places.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Place& a, const Place& b) { return a.rect.Center().x < b.rect.Center().x; });
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            order.push_back(places[i].button);
        }
        rowStart = rowEnd;
    }
    return order;
}

void EventSystem::SetSelectedGameObject(Engine::GameObject* object) {
    // Selecting the same object again stops here, so its button does not hear OnDeselect or
    // OnSelect.
    if (selected == object) {
        return;
    }
    Handle<Engine::GameObject> before = selected;
    selected = object;
    // Clearing the focus leaves lastSelected alone, which lets the next arrow key in Move return
    // to that button.
    if (object != nullptr) {
        lastSelected = object;
    }
    if (Engine::GameObject* old = before.Get()) {
        if (Button* button = old->GetComponent<Button>()) {
            button->OnDeselect();
        }
    }
    if (object != nullptr) {
        if (Button* button = object->GetComponent<Button>()) {
            button->OnSelect();
        }
    }
}

} // namespace Engine::UI

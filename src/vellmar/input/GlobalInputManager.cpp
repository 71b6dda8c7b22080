/*
 * Turns raw device state into events that listeners can subscribe to. Awake publishes the instance
 * and sets the device options, OnEnable and OnDisable switch extended touch tracking, and Update
 * chooses by platform which device handlers run. Touch and mouse feed the same three pointer
 * events, so a listener need not know which of them was used. The two stored positions carry over
 * between frames, because a delta is the difference from the last position handled.
 */
#include "vellmar/input/GlobalInputManager.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Vellmar {

Engine::Handle<GlobalInputManager> GlobalInputManager::current;

Engine::InputDevices* GlobalInputManager::Devices() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    return input != nullptr ? &input->Devices() : nullptr;
}

bool GlobalInputManager::TracksTouches(const Engine::InputDevices& devices) {
    return devices.Facts().mobilePlatform || devices.Facts().touchSupported;
}

// Rules out mobile platforms, then looks for a few fragments anywhere in the lower-cased system
// name. "Chrome OS" becomes "chrome os" and matches "chrome"; "Windows 11" contains none of the
// fragments and gives false.
bool GlobalInputManager::DetectChromebook(bool mobilePlatform, const std::string& operatingSystem) {
    if (mobilePlatform) {
        return false;
    }
    std::string lower = operatingSystem;
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // and a non-ASCII byte in a plain char can be negative.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<const char*, 4> hints{"other", "chrome", "android", "unknown"};
    return std::any_of(hints.begin(), hints.end(),
                       [&](const char* hint) { return lower.find(hint) != std::string::npos; });
}

void GlobalInputManager::Awake() {
    current = this;
    Brenvik::PointerLink::current = this;
    Engine::InputDevices* devices = Devices();
    if (devices != nullptr) {
        IsChromebook = DetectChromebook(devices->Facts().mobilePlatform, devices->Facts().operatingSystem);
        if (IsChromebook) {
            devices->SetTouchSimulation(true);
        }
        devices->SetMultiTouchEnabled(false);
    }
    Engine::DontDestroyOnLoad(GameObject());
}

void GlobalInputManager::OnEnable() {
    if (Engine::InputDevices* devices = Devices(); devices != nullptr && TracksTouches(*devices)) {
        devices->SetExtendedTouchTracking(true);
    }
}

void GlobalInputManager::OnDisable() {
    if (Engine::InputDevices* devices = Devices(); devices != nullptr && TracksTouches(*devices)) {
        devices->SetExtendedTouchTracking(false);
    }
}

bool GlobalInputManager::MouseIsNull() const {
    const Engine::InputDevices* devices = Devices();
    return devices == nullptr || devices->CurrentMouse() == nullptr;
}

bool GlobalInputManager::KeyboardIsNull() const {
    const Engine::InputDevices* devices = Devices();
    return devices == nullptr || devices->CurrentKeyboard() == nullptr;
}

// Overrides the setting Awake made. With no input system the request is dropped, not kept for
// later.
void GlobalInputManager::HandleMultiTouch(bool enableMultiTouch) {
    if (Engine::InputDevices* devices = Devices()) {
        devices->SetMultiTouchEnabled(enableMultiTouch);
    }
}

void GlobalInputManager::Update() {
    const Engine::InputDevices* devices = Devices();
    if (devices == nullptr) {
        return;
    }
    // On a mobile platform the step ends here, so mouse, arrow and undo events are not raised
    // there.
    if (devices->Facts().mobilePlatform) {
        HandleTouch(*devices);
        return;
    }
    if (devices->Facts().touchSupported) {
        HandleTouch(*devices);
    }
    if (devices->CurrentMouse() != nullptr) {
        HandleMouse(*devices);
    }
    if (devices->CurrentKeyboard() != nullptr) {
        HandleKeyboard(*devices);
    }
}

void GlobalInputManager::HandleTouch(const Engine::InputDevices& devices) {
    const auto touches = devices.ActiveTouches();
    // Set before the empty check, so the flag falls back to false once the fingers lift. Three
    // touches give false as well.
    IsTouchingWithTwoFingers = touches.size() == 2;
    if (touches.empty()) {
        return;
    }
    const Engine::Touch& touch = touches[0];
    if (touch.phase == Engine::TouchPhase::Began) {
        PointerDownEvent.Invoke(touch.position);
    }
    if (touch.phase == Engine::TouchPhase::Moved) {
        PointerDeltaEvent.Invoke(touch.position - previousTouchPos);
    }
    // Stored after the delta is sent: a finger going from (100, 50) to (104, 47) reports (4, -3).
    // The Began frame stores its position too, so the first move is measured from the touchdown
    // point.
    previousTouchPos = touch.position;
    // A cancelled touch also raises the up event, so a listener that started a drag on the down
    // event still gets its end.
    if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
        PointerUpEvent.Invoke(touch.position);
    }
}

// CurrentMouse must not be null here; Update checks it before the call.
void GlobalInputManager::HandleMouse(const Engine::InputDevices& devices) {
    const Engine::Mouse& mouse = *devices.CurrentMouse();
    const Engine::Pointer& pointer = devices.CurrentPointer();
    const Engine::Vector2 position = mouse.Position();
    MousePositionEvent.Invoke(pointer.Position());
    if (mouse.LeftButton().WasPressedThisFrame()) {
        PointerDownEvent.Invoke(position);
    }
    // A pressed pen counts as a held button; a finger is touch handling's.
    const bool penHeld = pointer.Type() != Engine::PointerType::Touch && pointer.Press().IsPressed();
    if (mouse.LeftButton().IsPressed() || penHeld) {
        PointerDeltaEvent.Invoke(position - previousPos);
    }
    // Stored on every call, button held or not, so a drag that follows some hovering is measured
    // from the last frame and not from where the previous drag ended.
    previousPos = position;
    if (mouse.LeftButton().WasReleasedThisFrame()) {
        PointerUpEvent.Invoke(position);
    }
    if (mouse.RightButton().WasPressedThisFrame()) {
        MouseRightButtonDownEvent.Invoke(position);
    }
    if (mouse.RightButton().WasReleasedThisFrame()) {
        MouseRightButtonUpEvent.Invoke(position);
    }
}

void GlobalInputManager::OnDestroy() {
    // The link may point to another object by now; the check keeps this destruction from clearing
    // it.
    if (Brenvik::PointerLink::current == this) {
        Brenvik::PointerLink::current = nullptr;
    }
}

void GlobalInputManager::HandleKeyboard(const Engine::InputDevices& devices) {
    const Engine::Keyboard& keyboard = *devices.CurrentKeyboard();
    struct Arrow {
        Engine::Key key;
        Engine::Event<>* once;
        Engine::Event<>* held;
    };
    const std::array<Arrow, 4> arrows{{{Engine::Key::Left, &ArrowLeftEvent, &ArrowLeftContinuousEvent},
                                       {Engine::Key::Right, &ArrowRightEvent, &ArrowRightContinuousEvent},
                                       {Engine::Key::Up, &ArrowUpEvent, &ArrowUpContinuousEvent},
                                       {Engine::Key::Down, &ArrowDownEvent, &ArrowDownContinuousEvent}}};
    // On the frame of the press both events can fire, the single one first; after that the held
    // one repeats each frame until release.
    for (const Arrow& arrow : arrows) {
        if (keyboard.WasPressedThisFrame(arrow.key)) {
            arrow.once->Invoke();
        }
        if (keyboard.IsPressed(arrow.key)) {
            arrow.held->Invoke();
        }
    }
    if (keyboard.WasPressedThisFrame(Engine::Key::LeftShift)) {
        LeftShiftEvent.Invoke();
    }
    if (keyboard.WasPressedThisFrame(Engine::Key::Space)) {
        SpaceEvent.Invoke();
    }
    const bool ctrl = keyboard.CtrlHeld();
    const bool shift = keyboard.ShiftHeld();
    // Z is tested before Y in one chain, so a frame raises at most one of undo and redo.
    if (ctrl && keyboard.WasPressedThisFrame(Engine::Key::Z)) {
        (shift ? RedoEvent : UndoEvent).Invoke();
    } else if (ctrl && keyboard.WasPressedThisFrame(Engine::Key::Y)) {
        RedoEvent.Invoke();
    }
}

} // namespace Vellmar

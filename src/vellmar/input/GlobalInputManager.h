#pragma once

#include "brenvik/game/PointerLink.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "vellmar/input/InputEvent.h"

#include <string>

namespace Engine {
class InputDevices;
}

namespace Vellmar {

// The one place that reads the input devices. Once per frame it polls touches, mouse and
// keyboard and republishes them as game-level events; everything else listens to these.
// Kept across scene loads, so one instance serves the whole run.
class GlobalInputManager : public Engine::Behaviour, public Brenvik::PointerLink {
public:
    // The live instance; reads null once it is destroyed.
    static GlobalInputManager* Current() { return current.Get(); }

    bool IsChromebook = false;
    bool IsTouchingWithTwoFingers = false;

    InputEvent MousePositionEvent;
    InputEvent MouseRightButtonDownEvent;
    InputEvent MouseRightButtonUpEvent;
    InputEvent PointerDeltaEvent;
    InputEvent PointerUpEvent;
    InputEvent PointerDownEvent;
    Engine::Event<> ArrowLeftEvent;
    Engine::Event<> ArrowRightEvent;
    Engine::Event<> ArrowUpEvent;
    Engine::Event<> ArrowDownEvent;
    Engine::Event<> ArrowLeftContinuousEvent;
    Engine::Event<> ArrowRightContinuousEvent;
    Engine::Event<> ArrowUpContinuousEvent;
    Engine::Event<> ArrowDownContinuousEvent;
    Engine::Event<> LeftShiftEvent;
    Engine::Event<> SpaceEvent;
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z.
    Engine::Event<> UndoEvent;
    Engine::Event<> RedoEvent;

    Engine::Event<Engine::Vector2>& PointerDown() override { return PointerDownEvent; }
    Engine::Event<Engine::Vector2>& PointerDelta() override { return PointerDeltaEvent; }
    Engine::Event<Engine::Vector2>& PointerUp() override { return PointerUpEvent; }

    bool MouseIsNull() const;
    bool KeyboardIsNull() const;
    void HandleMultiTouch(bool enableMultiTouch);

    // The operating-system test made at creation, on its own for the platform table.
    static bool DetectChromebook(bool mobilePlatform, const std::string& operatingSystem);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static Engine::InputDevices* Devices();
    static bool TracksTouches(const Engine::InputDevices& devices);
    void HandleTouch(const Engine::InputDevices& devices);
    void HandleMouse(const Engine::InputDevices& devices);
    void HandleKeyboard(const Engine::InputDevices& devices);

    static Engine::Handle<GlobalInputManager> current;

    // Where the mouse was in the previous handling step.
    Engine::Vector2 previousPos;
    // Where the first finger was: a finger's moves are measured from the finger, or a resting
    // mouse on a device with both would turn every touch move into a leap from the mouse.
    Engine::Vector2 previousTouchPos;
};

} // namespace Vellmar

#pragma once

#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

// A running frame loop with input, canvases and the event system, and a few builders and
// pointer moves, so each test reads as the layout it sets up and the gestures it makes.
class UiWorld {
public:
    explicit UiWorld(Engine::Vector2 screen = {1280.0f, 720.0f}) {
        input.AttachTo(runtime);
        events.AttachTo(input);
        canvases.SetScreenSize(screen);
    }

    // A canvas without a scaler: one canvas unit is one pixel.
    Engine::UI::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        Engine::UI::Canvas& canvas = Engine::UI::Canvas::Create(name);
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // An image of that pixel rectangle (from the bottom-left corner of its parent).
    static Engine::UI::Image& MakeImage(const std::string& name, Engine::Transform& parent, float x, float y, float w,
                                        float h) {
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(name, &parent);
        rect.Pin({0.0f, 0.0f}, {x, y}, {w, h});
        return rect.GameObject().AddComponent<Engine::UI::Image>();
    }

    static Engine::UI::Button& MakeButton(const std::string& name, Engine::Transform& parent, float x, float y,
                                          float w = 100.0f, float h = 50.0f) {
        Engine::UI::Image& image = MakeImage(name, parent, x, y, w, h);
        return image.GameObject().AddComponent<Engine::UI::Button>();
    }

    void MoveTo(Engine::Vector2 at) { Send(Engine::InputDeviceEvent::MouseMove(at)); }
    void Press(Engine::Vector2 at) {
        input.Devices().Queue(Engine::InputDeviceEvent::MouseMove(at));
        Send(Engine::InputDeviceEvent::MouseDown(Engine::MouseButton::Left, at));
    }
    void Release(Engine::Vector2 at) {
        input.Devices().Queue(Engine::InputDeviceEvent::MouseMove(at));
        Send(Engine::InputDeviceEvent::MouseUp(Engine::MouseButton::Left, at));
    }
    void Click(Engine::Vector2 at) {
        Press(at);
        Release(at);
    }
    void Key(Engine::Key key) {
        input.Devices().Queue(Engine::InputDeviceEvent::KeyDown(key));
        runtime.RunFrame();
        Send(Engine::InputDeviceEvent::KeyUp(key));
    }
    void Chord(Engine::Key modifier, Engine::Key key) {
        input.Devices().Queue(Engine::InputDeviceEvent::KeyDown(modifier));
        input.Devices().Queue(Engine::InputDeviceEvent::KeyDown(key));
        runtime.RunFrame();
        input.Devices().Queue(Engine::InputDeviceEvent::KeyUp(key));
        Send(Engine::InputDeviceEvent::KeyUp(modifier));
    }
    void Pad(Engine::GamepadButton button) {
        input.Devices().Queue(Engine::InputDeviceEvent::PadDown(1, button));
        runtime.RunFrame();
        Send(Engine::InputDeviceEvent::PadUp(1, button));
    }
    // Queues the event and runs one frame.
    void Send(const Engine::InputDeviceEvent& event) {
        input.Devices().Queue(event);
        runtime.RunFrame();
    }

    Engine::InputSystem input;
    Engine::UI::CanvasSystem canvases;
    Engine::UI::EventSystem events;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
};

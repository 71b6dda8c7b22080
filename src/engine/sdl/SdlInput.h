#pragma once

#include "engine/input/DeviceFacts.h"
#include "engine/input/InputDeviceEvent.h"

#include <cstdint>
#include <optional>

union SDL_Event;

namespace Engine {

class InputDevices;

// Turns SDL's events into the engine's device events: window coordinates become pixels with
// the origin bottom-left, fingers (given by SDL in 0..1 of the window) become pixels too, and
// the mouse events SDL makes up from touches (and touches made up from the mouse) are dropped,
// so no press is counted twice. A phone or tablet plays by touch alone, so a mouse, trackpad or
// pen used on one drags with its left button as a finger would. Game controllers report buttons and the left stick; opening a
// controller when it arrives is SdlGamepads' work, which also reports its arrival.
class SdlInput {
public:
    // The size in window coordinates and in pixels; they differ on high-density screens.
    // Until set, each event's window is asked.
    void SetWindowSize(int width, int height, int pixelWidth, int pixelHeight);

    // The touch a mouse's left button makes on a phone or tablet.
    static constexpr std::int64_t MouseTouchId = -2;

    std::optional<InputDeviceEvent> Translate(const SDL_Event& event);
    // Translates and queues; true when the event was input.
    bool Handle(const SDL_Event& event, InputDevices& devices);
    // On a device that plays by touch only: the mouse's left button and its moves while held
    // become one more finger; everything else stays as it is.
    InputDeviceEvent AsTouch(const InputDeviceEvent& event);

    // Mobile flag, touch support, operating system, as SDL and the system report them.
    static DeviceFacts DetectFacts();
    // SDL's controller button for one of ours, -1 for none.
    static int ButtonFor(GamepadButton button);
#ifdef __EMSCRIPTEN__
    static DeviceFacts DetectBrowserFacts();
#endif

private:
    struct Size {
        float width = 0.0f;
        float height = 0.0f;
        float pixelWidth = 0.0f;
        float pixelHeight = 0.0f;
    };
    Size SizeOf(unsigned windowId);
    Vector2 FromWindow(unsigned windowId, int x, int y);
    Vector2 FromNormalised(unsigned windowId, float x, float y);

    std::optional<Size> fixed;
    Size last;
    Vector2 stick;
    bool mouseTouching = false;
};

} // namespace Engine

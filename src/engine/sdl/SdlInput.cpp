/*
 * Maps single SDL events to the engine's device events, dropping those without a counterpart, and
 * works out what kind of device the program runs on. Positions come out in pixels with y counted
 * up from the bottom row, whichever unit SDL gave them in. The window size, the stick's position
 * and a mouse drag posing as a finger are remembered between calls, so events must be passed in
 * the order they arrived. Translate itself never turns a mouse into a finger; AsTouch does that as
 * a second step on its result.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/input/InputDevices.h"

#include <SDL.h>

#include <string>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/utsname.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

// Letters and digits map by their offset, which relies on Key listing A to Z and Digit0 to Digit9
// without gaps: SDLK_c is 2 past SDLK_a, so it gives the key 2 past Key::A. The code follows the
// keyboard layout, not the key's physical place.
std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    // Android's back button arrives as AC Back; the game treats it as Escape.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_F11: return Key::F11;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_COMMA: return Key::Comma;
    default: return std::nullopt;
    }
}

// Buttons not listed, such as the stick presses, give nothing, and Translate then drops their
// events.
std::optional<GamepadButton> PadButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
    }
}

// The raw range is lopsided, -32768 to 32767, so each side has its own divisor: the ends become
// exactly -1 and 1, and 0 stays 0.
float AxisValue(Sint16 raw) { return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f; }

} // namespace

// The inverse of PadButtonOf, found by trying each SDL button, so there is no second table to keep
// in step. Gives -1 when no SDL button maps to the one asked for.
int SdlInput::ButtonFor(GamepadButton button) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (PadButtonOf(static_cast<Uint8>(b)) == button) {
            return b;
        }
    }
    return -1;
}

namespace {

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

} // namespace

// Pins the size: from now on SizeOf answers with these values for every window id and no longer
// asks SDL.
void SdlInput::SetWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    fixed = Size{static_cast<float>(width), static_cast<float>(height), static_cast<float>(pixelWidth),
                 static_cast<float>(pixelHeight)};
    last = *fixed;
}

// Falls back to the last known size when the event names no window, the window is gone, or its
// size reads as empty. If only the pixel size is missing, one window unit counts as one pixel.
SdlInput::Size SdlInput::SizeOf(unsigned windowId) {
    if (fixed) {
        return *fixed;
    }
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0;
        int h = 0;
        int pw = 0;
        int ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        if (w > 0 && h > 0) {
            last = Size{static_cast<float>(w), static_cast<float>(h), static_cast<float>(pw > 0 ? pw : w),
                        static_cast<float>(ph > 0 ? ph : h)};
        }
    }
    return last;
}

// Window units can be larger than pixels. If an 800 by 600 window has 1600 by 1200 pixels, the
// point (100, 50) becomes x = 200 and y = 1200 - 1 - 100 = 1099. An empty size scales by 1 instead
// of dividing by zero.
Vector2 SdlInput::FromWindow(unsigned windowId, int x, int y) {
    const Size s = SizeOf(windowId);
    const float sx = s.width > 0.0f ? s.pixelWidth / s.width : 1.0f;
    const float sy = s.height > 0.0f ? s.pixelHeight / s.height : 1.0f;
    // Pixel rows count up from the bottom row, which is 0 like the leftmost column.
    return {static_cast<float>(x) * sx, s.pixelHeight - 1.0f - static_cast<float>(y) * sy};
}

// Fingers come as fractions from the top left corner, and 1 must land on the last pixel, not past
// it: at 1600 by 1200, (1, 0) gives (1599, 1199) and (0, 1) gives (0, 0).
Vector2 SdlInput::FromNormalised(unsigned windowId, float x, float y) {
    const Size s = SizeOf(windowId);
    return {x * (s.pixelWidth - 1.0f), (1.0f - y) * (s.pixelHeight - 1.0f)};
}

std::optional<InputDeviceEvent> SdlInput::Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // SDL can repeat a finger as a mouse, and a mouse as a finger. The copies carry a marker
        // id and are dropped here and in the cases below, otherwise one tap would count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return InputDeviceEvent::MouseMove(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = ButtonOf(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || !button) {
            return std::nullopt;
        }
        const Vector2 at = FromWindow(e.button.windowID, e.button.x, e.button.y);
        return e.type == SDL_MOUSEBUTTONDOWN ? InputDeviceEvent::MouseDown(*button, at)
                                             : InputDeviceEvent::MouseUp(*button, at);
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        // With flipped ("natural") scrolling SDL delivers negated amounts; multiplying by -1
        // restores the usual sign.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        return InputDeviceEvent::MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto key = KeyOf(e.key.keysym.sym);
        // Auto-repeat is not a new press: held keys are reported as held.
        if (!key || e.key.repeat != 0) {
            return std::nullopt;
        }
        return e.type == SDL_KEYDOWN ? InputDeviceEvent::KeyDown(*key) : InputDeviceEvent::KeyUp(*key);
    }
    case SDL_TEXTINPUT:
        return InputDeviceEvent::Typed(e.text.text);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            return std::nullopt;
        }
        const Vector2 at = FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
        const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            return InputDeviceEvent::TouchDown(id, at);
        }
        return e.type == SDL_FINGERUP ? InputDeviceEvent::TouchUp(id, at) : InputDeviceEvent::TouchMove(id, at);
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto button = PadButtonOf(e.cbutton.button);
        if (!button) {
            return std::nullopt;
        }
        return e.type == SDL_CONTROLLERBUTTONDOWN ? InputDeviceEvent::PadDown(e.cbutton.which, *button)
                                                  : InputDeviceEvent::PadUp(e.cbutton.which, *button);
    }
    case SDL_CONTROLLERAXISMOTION:
        // SDL reports one axis at a time, so the other one is kept in stick and each event carries
        // both. With y at 0, a raw x of 16384 gives about (0.5, 0); a raw y of -32768 after it
        // gives about (0.5, 1).
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            stick.x = AxisValue(e.caxis.value);
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            // SDL's stick counts down; the engine's y is up.
            stick.y = -AxisValue(e.caxis.value);
        } else {
            // The right stick and the triggers end here.
            return std::nullopt;
        }
        return InputDeviceEvent::PadStick(e.caxis.which, stick);
    case SDL_CONTROLLERDEVICEREMOVED:
        // For a removal this is the pad's instance id, the same kind of id the button and axis
        // events carry.
        return InputDeviceEvent::PadRemoved(e.cdevice.which);
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            return InputDeviceEvent::FocusLost();
        }
        return std::nullopt;
    // An app sent to the background is treated like a window that lost its focus.
    case SDL_APP_WILLENTERBACKGROUND:
        return InputDeviceEvent::FocusLost();
    default:
        return std::nullopt;
    }
}

// Returns true when the event had a counterpart and was queued. On a mobile platform left-button
// drags are queued as touches.
bool SdlInput::Handle(const SDL_Event& event, InputDevices& devices) {
    const auto translated = Translate(event);
    if (!translated) {
        return false;
    }
    devices.Queue(devices.Facts().mobilePlatform ? AsTouch(*translated) : *translated);
    return true;
}

// Lets a left-button drag stand in for one finger: down, move, up, move comes out as TouchDown,
// TouchMove, TouchUp, MouseMove. Other buttons, keys and real touches pass unchanged, even during
// a drag.
InputDeviceEvent SdlInput::AsTouch(const InputDeviceEvent& event) {
    using Kind = InputDeviceEvent::Kind;
    const bool left = event.button == MouseButton::Left;
    if (event.kind == Kind::MouseDown && left) {
        mouseTouching = true;
        return InputDeviceEvent::TouchDown(MouseTouchId, event.position);
    }
    // Also catches a release whose press was not seen, so no TouchUp goes out without its
    // TouchDown.
    if (!mouseTouching) {
        return event;
    }
    if (event.kind == Kind::MouseUp && left) {
        mouseTouching = false;
        return InputDeviceEvent::TouchUp(MouseTouchId, event.position);
    }
    if (event.kind == Kind::MouseMove) {
        return InputDeviceEvent::TouchMove(MouseTouchId, event.position);
    }
    // The release may not arrive once focus is gone. Without this reset, later moves would still
    // come out as touches. The drag gets no TouchUp; FocusLost itself is passed on.
    if (event.kind == Kind::FocusLost) {
        mouseTouching = false;
    }
    return event;
}

DeviceFacts SdlInput::DetectFacts() {
#ifdef __EMSCRIPTEN__
    return DetectBrowserFacts();
#else
    DeviceFacts facts;
    const std::string platform = SDL_GetPlatform();
    facts.mobilePlatform = platform == "Android" || platform == "iOS";
    facts.touchSupported = SDL_GetNumTouchDevices() > 0;
    // Inferred from the platform, not probed; the keyboard is simply assumed.
    facts.mousePresent = !facts.mobilePlatform;
    facts.keyboardPresent = true;
    facts.operatingSystem = platform;
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    // Adds the kernel release to the platform's name; if uname fails, the name stands alone.
    utsname name{};
    if (uname(&name) == 0) {
        facts.operatingSystem += std::string(" ") + name.release;
    }
#endif
    return facts;
#endif
}

} // namespace Engine

#ifdef __EMSCRIPTEN__
namespace Engine {

// In a browser SDL names no operating system and always lists a touch device. A device whose
// main pointer is a finger is a phone or a tablet: it plays as one, pointer from touches only.
DeviceFacts SdlInput::DetectBrowserFacts() {
    DeviceFacts facts;
    facts.touchSupported = emscripten_run_script_int("navigator.maxTouchPoints > 0 ? 1 : 0") != 0;
    // A laptop with a touch screen supports touch, but its main pointer is not coarse, so it still
    // counts as a desktop with a mouse.
    facts.mobilePlatform =
        facts.touchSupported && emscripten_run_script_int("matchMedia('(pointer: coarse)').matches ? 1 : 0") != 0;
    // As on the desktop: a browser does not say whether a mouse is there before it moves.
    facts.mousePresent = !facts.mobilePlatform;
    facts.keyboardPresent = true;
    // The user agent serves only to tell ChromeOS apart; elsewhere the name is plain "Web".
    const bool chromeOs = emscripten_run_script_int("navigator.userAgent.indexOf('CrOS') >= 0 ? 1 : 0") != 0;
    facts.operatingSystem = chromeOs ? "Web on ChromeOS" : "Web";
    return facts;
}

} // namespace Engine
#endif

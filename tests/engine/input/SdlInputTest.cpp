/*
 * Checks how SDL events become the engine's input events. Most tests build an SDL event by hand
 * and pass it to Translate, which returns an engine event or nothing, or to Handle, which applies
 * it to a set of devices whose state is read after Refresh. The translator keeps state between
 * events, namely the window size and the stick's position, so the order of calls matters. The last
 * test goes through SDL's real queue instead: a virtual controller is attached, pressed and
 * removed while a pump is polled for the resulting events.
 */
#include "engine/input/InputDevices.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlVirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

using Engine::InputDeviceEvent;
using Engine::InputDevices;
using Engine::SdlInput;
using Engine::Vector2;
using Kind = InputDeviceEvent::Kind;

// A window of 400 x 300 points drawn at twice the pixels, as on a high-density screen.
SdlInput Translator() {
    SdlInput input;
    input.SetWindowSize(400, 300, 800, 600);
    return input;
}

// The last parameter names the mouse that sent the event. The default 0 stands for an ordinary
// mouse, while SDL_TOUCH_MOUSEID marks a press that SDL derived from a finger.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
// unlike the mouse events, which use window points.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 11, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlTranslation, PositionsBecomePixelsFromTheBottomLeft) {
    SdlInput input = Translator();
    const auto top = input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->kind, Kind::MouseDown);
    // Points are doubled to pixels and y is flipped within 600 rows: row 0 becomes 599. For the
    // next event, x is 100 * 2 = 200 and y is 599 - 150 * 2 = 299.
    EXPECT_EQ(top->position, (Vector2{0, 599}));
    const auto mid = input.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 150));
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->kind, Kind::MouseUp);
    EXPECT_EQ(mid->button, Engine::MouseButton::Right);
    EXPECT_EQ(mid->position, (Vector2{200, 299}));

    const auto finger = input.Translate(Finger(SDL_FINGERDOWN, 0.0f, 1.0f));
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->kind, Kind::TouchDown);
    EXPECT_EQ(finger->touchId, 11);
    EXPECT_EQ(finger->position, (Vector2{0, 0})) << "the bottom-left corner";
    const auto corner = input.Translate(Finger(SDL_FINGERMOTION, 1.0f, 0.0f));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->kind, Kind::TouchMove);
    // A fraction of 1.0 maps to the last pixel, 799, and not to 800, so a touch on the edge stays
    // inside the window.
    EXPECT_EQ(corner->position, (Vector2{799, 599}));
}

TEST(SdlTranslation, MadeUpEventsAreDroppedSoATouchCountsOnce) {
    SdlInput input = Translator();
    InputDevices devices;
    devices.SetExtendedTouchTracking(true);
    // What SDL sends for one finger press: the finger, then a mouse press it made from it.
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f), devices));
    EXPECT_FALSE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 150, SDL_TOUCH_MOUSEID), devices));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.Handle(motion, devices));
    // And for a mouse press with touch events from the mouse switched on.
    EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), devices));
    // The touch id, not the finger id, marks this event as made from the mouse. Letting it through
    // would count one mouse press as a second touch.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID), devices));
    devices.Refresh();
    EXPECT_EQ(devices.ActiveTouches().size(), 1u);
    EXPECT_EQ(devices.ActiveTouches()[0].id, 11);
    EXPECT_TRUE(devices.CurrentMouse()->LeftButton().WasPressedThisFrame());
    // The real press at (10, 10) gives x = 20 and y = 599 - 20 = 579. The made-up press at (200,
    // 150) would have left a different position.
    EXPECT_EQ(devices.CurrentMouse()->Position(), (Vector2{20, 579}));
}

// A tablet with a trackpad, a phone with a pen: the device plays by touch, so the left button
// drags as one more finger while hover and the other buttons stay the mouse's.
TEST(SdlTranslation, OnATouchDeviceTheMouseDragsAsAFinger) {
    SdlInput input = Translator();
    InputDevices devices;
    Engine::DeviceFacts facts;
    facts.mobilePlatform = true;
    facts.touchSupported = true;
    devices.SetFacts(facts);
    devices.SetExtendedTouchTracking(true);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The phase is compared only when one touch is expected, so its value in the rows with zero
    // touches has no effect.
    struct Step {
        SDL_Event event;
        std::size_t touches;
        Engine::TouchPhase phase;
    };
    // The lambda changes one shared event but returns a copy, so each row of the table keeps its
    // own coordinates.
    const auto move = [&](int x, int y) {
        motion.motion.x = x;
        motion.motion.y = y;
        return motion;
    };
    // Follows one drag: hovering creates no touch, the left press begins one, and moving moves it.
    // The right button leaves it stationary, and the release still shows it for one frame as ended
    // before it disappears.
    const Step steps[] = {
        {move(10, 10), 0, Engine::TouchPhase::Began},
        {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), 1, Engine::TouchPhase::Began},
        {move(30, 10), 1, Engine::TouchPhase::Moved},
        {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 10), 1, Engine::TouchPhase::Stationary},
        {MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 10), 1, Engine::TouchPhase::Ended},
        {move(50, 10), 0, Engine::TouchPhase::Began},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(input.Handle(step.event, devices));
        // Refreshing after every single event gives each its own frame. Several events in one
        // frame could hide the phases in between.
        devices.Refresh();
        ASSERT_EQ(devices.ActiveTouches().size(), step.touches) << "after event " << step.event.type;
        if (step.touches == 1) {
            EXPECT_EQ(devices.ActiveTouches()[0].id, SdlInput::MouseTouchId);
            EXPECT_EQ(devices.ActiveTouches()[0].phase, step.phase) << "after event " << step.event.type;
        }
    }
    EXPECT_EQ(devices.ActiveTouches().size(), 0u);

    // The desktop keeps its mouse a mouse.
    devices.SetFacts(Engine::DeviceFacts{});
    ASSERT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), devices));
    devices.Refresh();
    EXPECT_TRUE(devices.ActiveTouches().empty());
    EXPECT_TRUE(devices.CurrentMouse()->LeftButton().WasPressedThisFrame());
}

TEST(SdlTranslation, KeysByLayoutRepeatsIgnored) {
    struct Case {
        SDL_Keycode code;
        std::optional<Engine::Key> key;
    };
    // Several SDL codes may lead to one engine key: Return and keypad Enter both give Enter, and
    // Android's back key gives Escape. A key without a counterpart, such as F1 here, must produce
    // no event at all.
    const Case cases[] = {
        {SDLK_LEFT, Engine::Key::Left}, {SDLK_DOWN, Engine::Key::Down}, {SDLK_LSHIFT, Engine::Key::LeftShift},
        {SDLK_SPACE, Engine::Key::Space}, {SDLK_RETURN, Engine::Key::Enter}, {SDLK_KP_ENTER, Engine::Key::Enter},
        {SDLK_ESCAPE, Engine::Key::Escape}, {SDLK_AC_BACK, Engine::Key::Escape}, {SDLK_F11, Engine::Key::F11},
        {SDLK_a, Engine::Key::A}, {SDLK_z, Engine::Key::Z}, {SDLK_0, Engine::Key::Digit0},
        {SDLK_9, Engine::Key::Digit9}, {SDLK_PERIOD, Engine::Key::Period}, {SDLK_COMMA, Engine::Key::Comma},
        {SDLK_F1, std::nullopt},
    };
    SdlInput input = Translator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto down = input.Translate(KeyEvent(SDL_KEYDOWN, c.code));
        ASSERT_EQ(down.has_value(), c.key.has_value());
        if (down) {
            EXPECT_EQ(down->kind, Kind::KeyDown);
            EXPECT_EQ(down->key, *c.key);
        }
    }
    // A held key makes SDL send further key-down events with the repeat field set. Passing them on
    // would look like new presses.
    EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 1))) << "auto-repeat";
    const auto up = input.Translate(KeyEvent(SDL_KEYUP, SDLK_LEFT));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, Kind::KeyUp);
}

TEST(SdlTranslation, ControllerButtonsAndTheLeftStick) {
    struct Case {
        Uint8 sdl;
        std::optional<Engine::GamepadButton> button;
    };
    using Engine::GamepadButton;
    // The last two rows are buttons the engine has no name for, and they must be dropped on press
    // as well as on release.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::A}, {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::X}, {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back}, {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
        {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt}, {SDL_CONTROLLER_BUTTON_LEFTSTICK, std::nullopt},
    };
    SdlInput input = Translator();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sdl));
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 4;
        e.cbutton.button = c.sdl;
        const auto down = input.Translate(e);
        ASSERT_EQ(down.has_value(), c.button.has_value());
        if (down) {
            EXPECT_EQ(down->kind, Kind::PadDown);
            EXPECT_EQ(down->padButton, *c.button);
            EXPECT_EQ(down->pad, 4);
            // Checks the reverse mapping too, so the two directions cannot drift apart when a
            // button is added.
            EXPECT_EQ(SdlInput::ButtonFor(*c.button), c.sdl);
        }
        e.type = SDL_CONTROLLERBUTTONUP;
        const auto up = input.Translate(e);
        ASSERT_EQ(up.has_value(), c.button.has_value());
        if (up) {
            EXPECT_EQ(up->kind, Kind::PadUp);
        }
    }
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // SDL's axis range is uneven, -32768 to 32767, yet both extremes have to come out as exactly 1
    // in size.
    axis.caxis.value = 32767;
    ASSERT_TRUE(input.Translate(axis));
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;
    // SDL reports one axis per event, but the result carries both. The x of 1.0 comes from the
    // previous event, so the translator has to remember it. SDL's y is negative when pushed up,
    // hence the change of sign.
    const auto stick = input.Translate(axis);
    ASSERT_TRUE(stick);
    EXPECT_EQ(stick->kind, Kind::PadStick);
    EXPECT_EQ(stick->position, (Vector2{1.0f, 1.0f})) << "pushed up and right, whatever SDL's y counts";
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    EXPECT_FALSE(input.Translate(axis)) << "only the left stick steers";
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    const auto gone = input.Translate(removed);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->kind, Kind::PadRemoved);
}

TEST(SdlTranslation, FocusLossAndOtherButtons) {
    SdlInput input = Translator();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const auto lost = input.Translate(focus);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->kind, Kind::FocusLost);
    // Window events share one type and differ in this inner field. Losing focus is passed on,
    // whereas a moved window is not input and gives nothing.
    focus.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(input.Translate(focus));
    EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)));
}

#if defined(__linux__) && !defined(__ANDROID__)
TEST(SdlFacts, DesktopLinuxNamesItselfWithItsKernel) {
    const Engine::DeviceFacts facts = SdlInput::DetectFacts();
    EXPECT_FALSE(facts.mobilePlatform);
    EXPECT_TRUE(facts.mousePresent);
    // The game reads this string to guess at unusual platforms; a plain desktop must read plainly.
    EXPECT_EQ(facts.operatingSystem.rfind("Linux ", 0), 0u) << facts.operatingSystem;
    EXPECT_GT(facts.operatingSystem.size(), 6u);
}
#endif

} // namespace

namespace {

// Polls SDL until an event of that kind arrives or a second of real time has passed.
std::optional<InputDeviceEvent> PollFor(Engine::SdlEventPump& pump, Kind kind) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::optional<InputDeviceEvent> found;
    while (!found && std::chrono::steady_clock::now() < deadline) {
        pump.Poll([&](const InputDeviceEvent& e) {
            // The check of found keeps the first match when one poll delivers several events of
            // the wanted kind.
            if (!found && e.kind == kind) {
                found = e;
            }
        });
    }
    return found;
}

} // namespace

TEST(SdlVirtualPad, PressesComeBackAsControllerEvents) {
    Engine::SdlEventPump pump;
    auto pad = Engine::SdlVirtualPad::Attach();
    ASSERT_NE(pad, nullptr);
    // The arrival has to be taken from the queue before any press is made. It also shows that
    // events carry the same id as the pad object.
    const auto added = PollFor(pump, Kind::PadAdded);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->pad, pad->Id());
    pad->Set(Engine::GamepadButton::RightShoulder, true);
    const auto down = PollFor(pump, Kind::PadDown);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->padButton, Engine::GamepadButton::RightShoulder);
    pad->Set(Engine::GamepadButton::RightShoulder, false);
    const auto up = PollFor(pump, Kind::PadUp);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->padButton, Engine::GamepadButton::RightShoulder);
    // The id is copied first because the pad object is gone after the reset, while the removal
    // event still has to be matched against it.
    const std::int64_t id = pad->Id();
    pad.reset();
    const auto removed = PollFor(pump, Kind::PadRemoved);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->pad, id);
}

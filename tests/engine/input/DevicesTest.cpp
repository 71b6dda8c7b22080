/*
 * Feeds made-up device events into InputDevices and checks what mouse, keyboard, gamepad and
 * pointer report frame by frame. Events wait in a queue until Refresh applies them in order, and
 * one Refresh stands for one frame. Pressed and released are true only in the frame of the change,
 * while held lasts across frames. The name tables that turn script text into keys and buttons are
 * checked as well.
 */
#include "engine/input/InputDevices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::InputDeviceEvent;
using Engine::InputDevices;
using Engine::Key;
using Engine::MouseButton;
using Engine::PointerType;
using Engine::Vector2;


// Queues the events in the order given and then starts a new frame with them. Called without
// events, it stands for a frame in which nothing happened, which ends the pressed and released
// flags of the frame before.
void Refresh(InputDevices& devices, std::initializer_list<InputDeviceEvent> events = {}) {
    for (const auto& e : events) {
        devices.Queue(e);
    }
    devices.Refresh();
}

TEST(MouseDevice, ClickWithinOneFrameIsBothPressedAndReleased) {
    InputDevices devices;
    Refresh(devices, {InputDeviceEvent::MouseDown(MouseButton::Left, {5, 6}),
                      InputDeviceEvent::MouseUp(MouseButton::Left, {5, 6})});
    // The reference stays in use across the next Refresh, so the device updates its button in
    // place. Down and up in one batch must leave both flags set, or a quick click would be lost
    // between two frames.
    const auto& left = devices.CurrentMouse()->LeftButton();
    EXPECT_TRUE(left.WasPressedThisFrame());
    EXPECT_TRUE(left.WasReleasedThisFrame());
    EXPECT_FALSE(left.IsPressed());
    Refresh(devices);
    EXPECT_FALSE(left.WasPressedThisFrame());
    EXPECT_FALSE(left.WasReleasedThisFrame());
}

TEST(MouseDevice, PressHoldReleaseOverFrames) {
    struct Step {
        std::initializer_list<InputDeviceEvent> events;
        bool pressed, held, released;
        Vector2 position, delta;
    };
    // Delta is the distance between the positions at the end of two frames, however many moves lie
    // between: from {12, 10} by way of {15, 4} to {20, 5} gives {8, -5}. Button events carry a
    // position as well, so they move the mouse too. A second down while the button is held counts
    // as no new press.
    const Step steps[] = {
        {{InputDeviceEvent::MouseMove({10, 10})}, false, false, false, {10, 10}, {10, 10}},
        {{InputDeviceEvent::MouseDown(MouseButton::Left, {12, 10})}, true, true, false, {12, 10}, {2, 0}},
        {{InputDeviceEvent::MouseMove({15, 4}), InputDeviceEvent::MouseMove({20, 5})}, false, true, false, {20, 5}, {8, -5}},
        {{}, false, true, false, {20, 5}, {0, 0}},
        {{InputDeviceEvent::MouseDown(MouseButton::Left, {20, 5})}, false, true, false, {20, 5}, {0, 0}},
        {{InputDeviceEvent::MouseUp(MouseButton::Left, {21, 5})}, false, false, true, {21, 5}, {1, 0}},
    };
    InputDevices devices;
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++frame);
        Refresh(devices, s.events);
        const auto& mouse = *devices.CurrentMouse();
        EXPECT_EQ(mouse.LeftButton().WasPressedThisFrame(), s.pressed);
        EXPECT_EQ(mouse.LeftButton().IsPressed(), s.held);
        EXPECT_EQ(mouse.LeftButton().WasReleasedThisFrame(), s.released);
        EXPECT_EQ(mouse.Position(), s.position);
        EXPECT_EQ(mouse.Delta(), s.delta);
        EXPECT_FALSE(mouse.RightButton().IsPressed());
    }
}

TEST(MouseDevice, EventsQueuedDuringAFrameWaitForTheNextRefresh) {
    InputDevices devices;
    Refresh(devices);
    // Queue only stores the event. Whoever reads the mouse before the next Refresh still sees the
    // old state, so all readers within a frame agree.
    devices.Queue(InputDeviceEvent::MouseDown(MouseButton::Right, {1, 1}));
    EXPECT_FALSE(devices.CurrentMouse()->RightButton().IsPressed());
    devices.Refresh();
    EXPECT_TRUE(devices.CurrentMouse()->RightButton().WasPressedThisFrame());
}

TEST(MouseDevice, AbsentDevicesReadAsNull) {
    InputDevices devices;
    Engine::DeviceFacts facts;
    facts.mousePresent = false;
    facts.keyboardPresent = false;
    // The facts decide whether a device is there at all, so callers have to check the returned
    // pointer before using it.
    devices.SetFacts(facts);
    EXPECT_EQ(devices.CurrentMouse(), nullptr);
    EXPECT_EQ(devices.CurrentKeyboard(), nullptr);
}

TEST(KeyboardDevice, PressedHeldReleased) {
    InputDevices devices;
    Refresh(devices, {InputDeviceEvent::KeyDown(Key::Left)});
    const auto& keyboard = *devices.CurrentKeyboard();
    EXPECT_TRUE(keyboard.WasPressedThisFrame(Key::Left));
    EXPECT_TRUE(keyboard.IsPressed(Key::Left)) << "held counts from the first frame";
    // Two empty frames show that held needs no repeated events, while pressed ends after the first
    // frame.
    Refresh(devices);
    Refresh(devices);
    EXPECT_FALSE(keyboard.WasPressedThisFrame(Key::Left));
    EXPECT_TRUE(keyboard.IsPressed(Key::Left));
    Refresh(devices, {InputDeviceEvent::KeyUp(Key::Left)});
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::Left));
    EXPECT_FALSE(keyboard.IsPressed(Key::Left));
    EXPECT_FALSE(keyboard.IsPressed(Key::Right));
}

// The check looks at Alt at the moment Enter goes down, not at the end of the frame. In "alt let
// go first" all three events fall into one frame, and the order alone makes the answer false.
TEST(KeyboardDevice, AltEnterNeedsAltHeldWhenEnterGoesDown) {
    struct Case {
        const char* name;
        std::initializer_list<InputDeviceEvent> events;
        bool toggles;
    };
    const Case cases[] = {
        {"enter alone", {InputDeviceEvent::KeyDown(Key::Enter)}, false},
        {"left alt", {InputDeviceEvent::KeyDown(Key::LeftAlt), InputDeviceEvent::KeyDown(Key::Enter)}, true},
        {"right alt", {InputDeviceEvent::KeyDown(Key::RightAlt), InputDeviceEvent::KeyDown(Key::Enter)}, true},
        {"alt let go first",
         {InputDeviceEvent::KeyDown(Key::LeftAlt), InputDeviceEvent::KeyUp(Key::LeftAlt), InputDeviceEvent::KeyDown(Key::Enter)},
         false},
        {"shift is not alt", {InputDeviceEvent::KeyDown(Key::LeftShift), InputDeviceEvent::KeyDown(Key::Enter)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputDevices devices;
        Refresh(devices, c.events);
        EXPECT_EQ(devices.CurrentKeyboard()->AltEnterPressedThisFrame(), c.toggles);
        Refresh(devices);
        EXPECT_FALSE(devices.CurrentKeyboard()->AltEnterPressedThisFrame()) << "once per press";
    }
}

TEST(KeyboardDevice, LosingFocusLetsGoOfHeldKeysAndButtons) {
    InputDevices devices;
    Refresh(devices, {InputDeviceEvent::KeyDown(Key::Space), InputDeviceEvent::MouseDown(MouseButton::Left, {1, 1})});
    // Losing focus acts like a release of what is held, so a key let go while another window has
    // the focus cannot stay stuck. Enter was not held and therefore reports no release.
    Refresh(devices, {InputDeviceEvent::FocusLost()});
    EXPECT_TRUE(devices.CurrentKeyboard()->WasReleasedThisFrame(Key::Space));
    EXPECT_TRUE(devices.CurrentMouse()->LeftButton().WasReleasedThisFrame());
    EXPECT_FALSE(devices.CurrentKeyboard()->WasReleasedThisFrame(Key::Enter));
}

TEST(KeyNames, ScriptNamesRoundTrip) {
    // Walks the key values from 0 to KeyCount - 1, so the enum has to stay without gaps. A key
    // added without a name that reads back to it fails here.
    for (std::size_t i = 0; i < Engine::KeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(Engine::KeyFromName(Engine::KeyName(key)), key) << Engine::KeyName(key);
    }
    EXPECT_EQ(Engine::KeyFromName("F11"), Key::F11);
    // Some keys answer to more than one name, and an unknown name gives an empty optional instead
    // of a default key.
    EXPECT_EQ(Engine::KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(Engine::KeyFromName("esc"), Key::Escape);
    EXPECT_EQ(Engine::KeyFromName("hyper"), std::nullopt);
}

TEST(KeyNames, CombinationsPutModifiersBeforeTheKey) {
    const auto ctrlZ = Engine::KeyCombinationFromName("ctrl+z");
    ASSERT_TRUE(ctrlZ);
    EXPECT_EQ(ctrlZ->key, Key::Z);
    // A plain "ctrl" or "shift" stands for the left key of the pair, and letter case does not
    // matter.
    EXPECT_EQ(ctrlZ->modifiers, std::vector<Key>{Key::LeftCtrl});
    const auto shiftTab = Engine::KeyCombinationFromName("Shift+Tab");
    ASSERT_TRUE(shiftTab);
    EXPECT_EQ(shiftTab->key, Key::Tab);
    EXPECT_EQ(shiftTab->modifiers, std::vector<Key>{Key::LeftShift});
    const auto plain = Engine::KeyCombinationFromName("e");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->modifiers.empty());
    // A combination is refused when a part is empty, when the modifier follows the key, or when
    // something other than a modifier stands before the key.
    for (const char* bad : {"", "+", "z+ctrl", "ctrl+", "ctrl++z", "a+b"}) {
        EXPECT_FALSE(Engine::KeyCombinationFromName(bad)) << bad;
    }
}

TEST(GamepadDevice, AbsentUntilAPadArrivesOrPressesAndGoneWithTheLast) {
    using Engine::GamepadButton;
    InputDevices devices;
    Refresh(devices);
    EXPECT_EQ(devices.CurrentGamepad(), nullptr);
    // Pad 7 was not announced, yet its button press is enough to count it, which makes two pads
    // together with pad 3.
    Refresh(devices, {InputDeviceEvent::PadAdded(3), InputDeviceEvent::PadDown(7, GamepadButton::A)});
    ASSERT_NE(devices.CurrentGamepad(), nullptr);
    EXPECT_EQ(devices.CurrentGamepad()->PadCount(), 2u);
    EXPECT_TRUE(devices.CurrentGamepad()->WasPressedThisFrame(GamepadButton::A));
    Refresh(devices, {InputDeviceEvent::PadRemoved(7)});
    ASSERT_NE(devices.CurrentGamepad(), nullptr);
    // Buttons belong to the one combined gamepad, not to the pad that sent them. A was pressed on
    // pad 7 and stays held when that pad goes, until pad 3 goes as well.
    EXPECT_TRUE(devices.CurrentGamepad()->IsPressed(GamepadButton::A)) << "another pad is still there";
    Refresh(devices, {InputDeviceEvent::PadRemoved(3)});
    EXPECT_EQ(devices.CurrentGamepad(), nullptr);
    Refresh(devices, {InputDeviceEvent::PadAdded(3)});
    EXPECT_FALSE(devices.CurrentGamepad()->IsPressed(GamepadButton::A)) << "what the last pad held was let go";
}

TEST(GamepadDevice, StickPressesADirectionOnceUntilItComesBack) {
    using Direction = Engine::Gamepad::Direction;
    struct Step {
        Vector2 stick;
        bool upPressed, upHeld, rightPressed;
    };
    // Pressing needs a larger push than releasing, so a stick trembling around one value does not
    // press again and again. That is why 0.4 reads as not held in the first row but as still held
    // in the third. In the last row the swing releases up and presses right within the same frame.
    const Step steps[] = {
        {{0.0f, 0.4f}, false, false, false},  // under the press threshold
        {{0.0f, 0.6f}, true, true, false},
        {{0.0f, 0.4f}, false, true, false},   // wobbling above the release threshold: still held
        {{0.0f, 0.7f}, false, true, false},   // back over: no second press
        {{0.0f, 0.2f}, false, false, false},  // released
        {{0.0f, 0.55f}, true, true, false},
        {{0.9f, -0.1f}, false, false, true},  // swung right
    };
    InputDevices devices;
    Refresh(devices, {InputDeviceEvent::PadAdded(1)});
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++frame);
        // The stick position is sent anew in every step, and the pressed direction is derived from
        // it during Refresh.
        Refresh(devices, {InputDeviceEvent::PadStick(1, s.stick)});
        const Engine::Gamepad& pad = *devices.CurrentGamepad();
        EXPECT_EQ(pad.DirectionPressedThisFrame(Direction::Up), s.upPressed);
        EXPECT_EQ(pad.Stick(Direction::Up).IsPressed(), s.upHeld);
        EXPECT_EQ(pad.DirectionPressedThisFrame(Direction::Right), s.rightPressed);
        EXPECT_FALSE(pad.DirectionPressedThisFrame(Direction::Down));
    }
}

TEST(GamepadDevice, DpadCountsAsADirectionAndFocusLossLetsGo) {
    using Engine::GamepadButton;
    using Direction = Engine::Gamepad::Direction;
    InputDevices devices;
    Refresh(devices, {InputDeviceEvent::PadDown(1, GamepadButton::DpadLeft)});
    EXPECT_TRUE(devices.CurrentGamepad()->DirectionPressedThisFrame(Direction::Left));
    EXPECT_TRUE(devices.CurrentGamepad()->AnyPressedThisFrame());
    // The stick is pushed and the focus lost in the same frame. As the loss comes last, it also
    // sets the stick back to the centre, along with the held button.
    Refresh(devices, {InputDeviceEvent::PadStick(1, {0.0f, -1.0f}), InputDeviceEvent::FocusLost()});
    EXPECT_FALSE(devices.CurrentGamepad()->IsPressed(GamepadButton::DpadLeft));
    EXPECT_FALSE(devices.CurrentGamepad()->Stick(Direction::Down).IsPressed());
    EXPECT_EQ(devices.CurrentGamepad()->StickPosition(), (Vector2{0.0f, 0.0f}));
}

TEST(GamepadButtonNames, ScriptNamesRoundTrip) {
    // Like the key names, this needs button values without gaps from 0 up to GamepadButtonCount -
    // 1.
    for (std::size_t i = 0; i < Engine::GamepadButtonCount; ++i) {
        const auto button = static_cast<Engine::GamepadButton>(i);
        EXPECT_EQ(Engine::GamepadButtonFromName(Engine::GamepadButtonName(button)), button);
    }
    EXPECT_EQ(Engine::GamepadButtonFromName("LeftShoulder"), Engine::GamepadButton::LeftShoulder);
    EXPECT_EQ(Engine::GamepadButtonFromName("guide"), std::nullopt);
}

TEST(PointerDevice, FollowsTheDeviceUsedLast) {
    InputDevices devices;
    devices.SetExtendedTouchTracking(true);
    Refresh(devices, {InputDeviceEvent::MouseDown(MouseButton::Left, {10, 20})});
    // The reference is read after every later Refresh, so the same pointer object has to change
    // from mouse to touch.
    const auto& pointer = devices.CurrentPointer();
    EXPECT_EQ(pointer.Type(), PointerType::Mouse);
    EXPECT_TRUE(pointer.Press().WasPressedThisFrame());
    EXPECT_EQ(pointer.Position(), (Vector2{10, 20}));

    // The mouse release and the touch share a frame. The pointer takes the type, press and
    // position of the touch, because that event came last.
    Refresh(devices, {InputDeviceEvent::MouseUp(MouseButton::Left, {10, 20}), InputDeviceEvent::TouchDown(4, {300, 400})});
    EXPECT_EQ(pointer.Type(), PointerType::Touch);
    EXPECT_TRUE(pointer.Press().WasPressedThisFrame());
    EXPECT_EQ(pointer.Position(), (Vector2{300, 400}));

    Refresh(devices, {InputDeviceEvent::TouchMove(4, {310, 390})});
    EXPECT_TRUE(pointer.Press().IsPressed());
    EXPECT_EQ(pointer.Delta(), (Vector2{10, -10}));

    Refresh(devices, {InputDeviceEvent::TouchUp(4, {310, 390})});
    EXPECT_TRUE(pointer.Press().WasReleasedThisFrame());
    EXPECT_FALSE(pointer.Press().IsPressed());
    // With the finger gone there is no contact left to ask, so the pointer has to remember the
    // last position itself.
    Refresh(devices);
    EXPECT_FALSE(pointer.Press().WasReleasedThisFrame());
    EXPECT_EQ(pointer.Position(), (Vector2{310, 390})) << "the last place stays";
}

TEST(PointerDevice, PenCountsAsItsOwnKind) {
    InputDevices devices;
    InputDeviceEvent pen = InputDeviceEvent::MouseDown(MouseButton::Left, {1, 2});
    // A pen travels as a mouse event, and only this field tells the two apart. The press is
    // handled the same way, while the pointer reports its own type.
    pen.device = PointerType::Pen;
    Refresh(devices, {pen});
    EXPECT_EQ(devices.CurrentPointer().Type(), PointerType::Pen);
    EXPECT_TRUE(devices.CurrentPointer().Press().IsPressed());
}

} // namespace

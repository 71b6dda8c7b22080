#include "engine/input/InputDevices.h"

#include <gtest/gtest.h>

namespace {

using Engine::InputDeviceEvent;
using Engine::InputDevices;
using Engine::Key;
using Engine::MouseButton;
using Engine::PointerType;
using Engine::Vector2;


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
    Refresh(devices);
    Refresh(devices);
    EXPECT_FALSE(keyboard.WasPressedThisFrame(Key::Left));
    EXPECT_TRUE(keyboard.IsPressed(Key::Left));
    Refresh(devices, {InputDeviceEvent::KeyUp(Key::Left)});
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::Left));
    EXPECT_FALSE(keyboard.IsPressed(Key::Left));
    EXPECT_FALSE(keyboard.IsPressed(Key::Right));
}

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
    Refresh(devices, {InputDeviceEvent::FocusLost()});
    EXPECT_TRUE(devices.CurrentKeyboard()->WasReleasedThisFrame(Key::Space));
    EXPECT_TRUE(devices.CurrentMouse()->LeftButton().WasReleasedThisFrame());
    EXPECT_FALSE(devices.CurrentKeyboard()->WasReleasedThisFrame(Key::Enter));
}

TEST(KeyNames, ScriptNamesRoundTrip) {
    for (std::size_t i = 0; i < Engine::KeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(Engine::KeyFromName(Engine::KeyName(key)), key) << Engine::KeyName(key);
    }
    EXPECT_EQ(Engine::KeyFromName("F11"), Key::F11);
    EXPECT_EQ(Engine::KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(Engine::KeyFromName("esc"), Key::Escape);
    EXPECT_EQ(Engine::KeyFromName("hyper"), std::nullopt);
}

TEST(PointerDevice, FollowsTheDeviceUsedLast) {
    InputDevices devices;
    devices.SetExtendedTouchTracking(true);
    Refresh(devices, {InputDeviceEvent::MouseDown(MouseButton::Left, {10, 20})});
    const auto& pointer = devices.CurrentPointer();
    EXPECT_EQ(pointer.Type(), PointerType::Mouse);
    EXPECT_TRUE(pointer.Press().WasPressedThisFrame());
    EXPECT_EQ(pointer.Position(), (Vector2{10, 20}));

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
    Refresh(devices);
    EXPECT_FALSE(pointer.Press().WasReleasedThisFrame());
    EXPECT_EQ(pointer.Position(), (Vector2{310, 390})) << "the last place stays";
}

TEST(PointerDevice, PenCountsAsItsOwnKind) {
    InputDevices devices;
    InputDeviceEvent pen = InputDeviceEvent::MouseDown(MouseButton::Left, {1, 2});
    pen.device = PointerType::Pen;
    Refresh(devices, {pen});
    EXPECT_EQ(devices.CurrentPointer().Type(), PointerType::Pen);
    EXPECT_TRUE(devices.CurrentPointer().Press().IsPressed());
}

} // namespace

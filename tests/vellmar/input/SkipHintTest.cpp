#include "vellmar/input/SkipHint.h"

#include "engine/input/InputDevices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::InputDeviceEvent;
using Device = Vellmar::SkipHint::Device;

// A screen opens in the words of the device pressed last, on whatever screen that was; before
// any press it guesses from what is connected.
TEST(SkipHint, AScreenOpensWithTheDevicePressedLast) {
    const struct {
        const char* what;
        bool mobile;
        bool pad;
        std::optional<InputDeviceEvent> pressed;
        Device first;
    } cases[] = {
        {"desktop, nothing pressed", false, false, std::nullopt, Device::Keys},
        {"phone, nothing pressed", true, false, std::nullopt, Device::Touch},
        {"a pad connected, nothing pressed", false, true, std::nullopt, Device::Pad},
        {"desktop, a mouse click", false, false, InputDeviceEvent::MouseDown(Engine::MouseButton::Left, {5, 5}), Device::Touch},
        {"desktop with a pad, a touch", false, true, InputDeviceEvent::TouchDown(1, {5, 5}), Device::Touch},
        {"phone, a key", true, false, InputDeviceEvent::KeyDown(Engine::Key::Enter), Device::Keys},
        {"desktop, a pad button", false, true, InputDeviceEvent::PadDown(1, Engine::GamepadButton::A), Device::Pad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::InputDevices devices;
        Engine::DeviceFacts facts;
        facts.mobilePlatform = c.mobile;
        devices.SetFacts(facts);
        if (c.pad) {
            devices.Queue(InputDeviceEvent::PadAdded(1));
        }
        if (c.pressed) {
            devices.Queue(*c.pressed);
        }
        devices.Refresh();
        // Later frames with nothing pressed keep what was pressed last.
        devices.Refresh();
        EXPECT_EQ(Vellmar::SkipHint::FirstFor(devices), c.first);
    }
}

} // namespace

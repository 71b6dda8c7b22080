/*
 * Chooses which of three hint objects is visible. OnEnable makes the opening choice through
 * FirstFor, Update then reacts to new presses, and both go through Show, which records the device
 * and switches the objects.
 */
#include "vellmar/input/SkipHint.h"

#include "engine/input/InputSystem.h"

namespace Vellmar {

void SkipHint::OnEnable() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    Show(input != nullptr ? FirstFor(input->Devices()) : Device::Touch);
}

SkipHint::Device SkipHint::FirstFor(const Engine::InputDevices& devices) {
    using Source = Engine::InputDevices::Source;
    switch (devices.LastPressed()) {
    case Source::Pointer:
        return Device::Touch;
    case Source::Keyboard:
        return Device::Keys;
    case Source::Gamepad:
        return Device::Pad;
    case Source::None:
        // Nothing pressed yet: the choice falls to what is connected, below.
        break;
    }
    if (devices.CurrentGamepad() != nullptr) {
        return Device::Pad;
    }
    // On a mobile platform a connected keyboard is not enough; it takes a key press to show the
    // keys line.
    if (devices.CurrentKeyboard() != nullptr && !devices.Facts().mobilePlatform) {
        return Device::Keys;
    }
    return Device::Touch;
}

void SkipHint::Update() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (input == nullptr) {
        return;
    }
    const Engine::InputDevices& devices = input->Devices();
    // When several devices are pressed in one frame, the pad wins over the keyboard and the
    // keyboard over the pointer. Without a press the line stays.
    if (devices.CurrentGamepad() != nullptr && devices.CurrentGamepad()->AnyPressedThisFrame()) {
        Show(Device::Pad);
    } else if (devices.CurrentKeyboard() != nullptr && devices.CurrentKeyboard()->AnyKeyPressedThisFrame()) {
        Show(Device::Keys);
    } else if (devices.CurrentPointer().Press().WasPressedThisFrame()) {
        Show(Device::Touch);
    }
}

void SkipHint::Show(Device which) {
    device = which;
    const struct {
        Engine::GameObject* object;
        Device device;
    } lines[] = {{tap.Get(), Device::Touch}, {keys.Get(), Device::Keys}, {pad.Get(), Device::Pad}};
    for (const auto& line : lines) {
        // Unset handles are skipped, and SetActive is called only where the state really changes.
        if (line.object != nullptr && line.object->ActiveSelf() != (line.device == which)) {
            line.object->SetActive(line.device == which);
        }
    }
}

} // namespace Vellmar

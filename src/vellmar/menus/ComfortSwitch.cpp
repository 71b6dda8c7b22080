/*
 * Ties a settings row to one flag of the shared comfort settings. Toggle flips the flag and saves
 * at once, while LateUpdate reads it back and shows the matching mark, so the row keeps no copy of
 * its own.
 */
#include "vellmar/menus/ComfortSwitch.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/state/ComfortSettings.h"

namespace Vellmar {

namespace {

// Gives a reference into the current settings, so Toggle writes through it. HideTimer leaves the
// switch for the final return, which also ends the function for a value outside the list.
bool& Flag(ComfortSwitch::Setting setting) {
    ComfortSettings& settings = ComfortSettings::Current();
    switch (setting) {
    case ComfortSwitch::Setting::ReducedMotion:
        return settings.reducedMotion;
    case ComfortSwitch::Setting::HighContrast:
        return settings.highContrast;
    case ComfortSwitch::Setting::Vibration:
        return settings.vibration;
    case ComfortSwitch::Setting::KeepOffline:
        return settings.keepOffline;
    case ComfortSwitch::Setting::ScreenReader:
        return settings.screenReader;
    case ComfortSwitch::Setting::HideTimer:
        break;
    }
    return settings.hideTimer;
}

} // namespace

bool ComfortSwitch::IsOn() const { return Flag(setting); }

void ComfortSwitch::Awake() {
    if (auto* button = GetComponent<Engine::UI::Button>()) {
        button->onClick.AddListener(*this, [this] { Toggle(); });
    }
}

void ComfortSwitch::Toggle() {
    bool& flag = Flag(setting);
    flag = !flag;
    ComfortSettings::Save(ComfortSettings::Path(), ComfortSettings::Current());
    // The flag already holds its new value here, so switching the setting off makes no request.
    if (setting == Setting::KeepOffline && flag) {
        Engine::Platform::Backend().KeepOffline();
    }
    if (AudioManager* audio = AudioManager::current.Get()) {
        audio->PlayButtonSound();
    }
}

// Reading the flag every frame also picks up changes made elsewhere; SetActive is called only when
// a mark's state differs.
void ComfortSwitch::LateUpdate() {
    const bool shown = IsOn();
    const auto show = [](Engine::GameObject* object, bool visible) {
        if (object != nullptr && object->ActiveSelf() != visible) {
            object->SetActive(visible);
        }
    };
    show(on.Get(), shown);
    show(off.Get(), !shown);
}

} // namespace Vellmar

#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Vellmar {

// A settings row that switches one of the comfort settings: a press (click, Enter, A) flips
// it and saves the settings file; the row's Off mark follows the setting. Switching offline
// play on asks the platform to keep every sound now.
class ComfortSwitch : public Engine::Behaviour {
public:
    enum class Setting { ReducedMotion, HighContrast, HideTimer, Vibration, KeepOffline, ScreenReader };

    Setting setting = Setting::ReducedMotion;
    Engine::Handle<Engine::GameObject> on;
    Engine::Handle<Engine::GameObject> off;

    bool IsOn() const;
    void Toggle();

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace Vellmar

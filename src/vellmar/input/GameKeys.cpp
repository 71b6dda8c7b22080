#include "vellmar/input/GameKeys.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "vellmar/hud/GameUI.h"

namespace Vellmar {

void GameKeys::Update() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    GameUI* ui = GameUI::current.Get();
    if (input == nullptr || ui == nullptr) {
        return;
    }
    const Engine::InputDevices& devices = input->Devices();
    const Engine::Keyboard* keys = devices.CurrentKeyboard();
    const Engine::Gamepad* pad = devices.CurrentGamepad();
    const bool escape = keys != nullptr && keys->WasPressedThisFrame(Engine::Key::Escape);
    const bool start = pad != nullptr && pad->WasPressedThisFrame(Engine::GamepadButton::Start);
    const bool back = pad != nullptr && pad->WasPressedThisFrame(Engine::GamepadButton::B);
    if (ui->IsShowingSettingsPopup() && (escape || start || back)) {
        ToggleSettings(false);
        return;
    }
    const auto button = [pad](Engine::GamepadButton b) { return pad != nullptr && pad->WasPressedThisFrame(b); };
    // Undo answers on the lose pop-up too (it takes back the losing move), so before the check
    // for a game that still takes input; the controller refuses what it cannot do. The keys'
    // Ctrl+Z and Ctrl+Y come through the input manager's undo and redo events, once.
    if (button(Engine::GamepadButton::X)) {
        ui->Undo();
        return;
    }
    if (!ui->CanInteract()) {
        return;
    }
    if (escape || start) {
        ToggleSettings(true);
        return;
    }
    const bool ctrl = keys != nullptr && keys->CtrlHeld();
    if (keys != nullptr && !ctrl && keys->WasPressedThisFrame(Engine::Key::R)) {
        ui->RestartLevel();
    }
    if ((keys != nullptr && !ctrl && keys->WasPressedThisFrame(Engine::Key::H)) || button(Engine::GamepadButton::Y)) {
        ui->Hint();
    }
}

// Uses the GameUI without a null check, so callers must have made sure there is one, as Update
// does.
void GameKeys::ToggleSettings(bool show) {
    GameUI* ui = GameUI::current.Get();
    ui->HandleSettingsPopup(show);
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    if (events == nullptr) {
        return;
    }
    events->SetFocusVisible(true);
    // With no settingsFirst assigned, opening leaves the current selection as it was.
    if (show && settingsFirst) {
        events->SetSelectedGameObject(&settingsFirst->GameObject());
    } else if (!show) {
        // Back on the board: the keys go to the cursor again.
        events->SetSelectedGameObject(nullptr);
    }
}

} // namespace Vellmar

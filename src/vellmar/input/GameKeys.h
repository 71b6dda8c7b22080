#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace Engine {
class InputDevices;
}

namespace Vellmar {

// The puzzle scene's shortcuts beside the board's cursor: Escape or the pad's Start opens the
// settings pop-up and closes it again, the pad's B closes it, R restarts the level, the pad's X
// undoes (Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z are the input manager's), H or the pad's Y shows a hint. Opening
// the pop-up from a key puts the focus on its first button, so the keys carry on inside it.
class GameKeys : public Engine::Behaviour {
public:
    Engine::Handle<Engine::UI::Button> settingsFirst;

protected:
    void Update() override;

private:
    void ToggleSettings(bool show);
};

} // namespace Vellmar

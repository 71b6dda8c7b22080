#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Vellmar {
class TitleScreen;
}

namespace Content {

// Shows a part of the title screen with the main menu only (the footers), or over every other
// panel (the one back button).
class PanelShower : public Engine::Behaviour {
public:
    PanelShower(Vellmar::TitleScreen* title, Engine::UI::CanvasGroup* group, bool onMenu)
        : _title(title), _group(group), _onMenu(onMenu) {}

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Engine::Handle<Vellmar::TitleScreen> _title;
    Engine::Handle<Engine::UI::CanvasGroup> _group;
    bool _onMenu;
};

} // namespace Content

/*
 * Switches a canvas group fully on or off, depending on which panel the title screen shows, at
 * Awake and every late update.
 */
#include "content/menus/PanelShower.h"

#include "engine/ui/CanvasGroup.h"
#include "vellmar/menus/TitleScreen.h"

namespace Content {

void PanelShower::Apply() {
    if (!_title || !_group) {
        return;
    }
    const bool onMenu = _title->ShownPanel() == Vellmar::TitleScreen::Panel::Menu;
    // Built with false, it shows off the menu, as false equals false.
    const bool shown = onMenu == _onMenu;
    _group->alpha = shown ? 1.0f : 0.0f;
    _group->blocksRaycasts = shown;
    _group->interactable = shown;
}

} // namespace Content

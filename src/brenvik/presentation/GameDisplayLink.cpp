/*
 * Decides whether input is blocked, asking the story cover first so that it counts even without a
 * display.
 */
#include "brenvik/presentation/GameDisplayLink.h"

#include "brenvik/presentation/SceneCoverLink.h"

namespace Brenvik {

GameDisplayLink* GameDisplayLink::current = nullptr;

bool GameDisplayLink::BlocksInput() {
    if (SceneCoverLink::BoardCovered()) {
        return true;
    }
    return current != nullptr && (current->IsShowingSettingsPopup() || !current->CanInteract());
}

} // namespace Brenvik

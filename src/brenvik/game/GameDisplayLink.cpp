/*
 * Null is tested first, so neither flag is asked without a registered display.
 */
#include "brenvik/game/GameDisplayLink.h"

namespace Brenvik {

GameDisplayLink* GameDisplayLink::current = nullptr;

bool GameDisplayLink::BlocksInput() {
    return current != nullptr && (current->IsShowingSettingsPopup() || !current->CanInteract());
}

} // namespace Brenvik

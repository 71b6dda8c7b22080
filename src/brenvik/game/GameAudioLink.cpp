/*
 * Passes sound clip numbers to the registered link, dropping them when none is set.
 */
#include "brenvik/game/GameAudioLink.h"

namespace Brenvik {

GameAudioLink* GameAudioLink::current = nullptr;

void GameAudioLink::Play(int clip) {
    if (current != nullptr) {
        current->PlayOneShotSound(clip);
    }
}

} // namespace Brenvik

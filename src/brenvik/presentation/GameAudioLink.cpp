/*
 * Hands a sound to `current` as its integer value, or drops it without one.
 */
#include "brenvik/presentation/GameAudioLink.h"

namespace Brenvik {

GameAudioLink* GameAudioLink::current = nullptr;

void GameAudioLink::Play(OneShotSound sound) {
    if (current != nullptr) {
        current->PlayOneShotSound(static_cast<int>(sound));
    }
}

} // namespace Brenvik

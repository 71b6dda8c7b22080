#pragma once

#include "brenvik/presentation/OneShotSound.h"

namespace Brenvik {

// How the puzzle reaches the game's one-shot sounds. The game audio component registers itself
// as `current`; while none is registered (or its sounds are not loaded) the puzzle is silent.
class GameAudioLink {
public:
    virtual ~GameAudioLink() = default;
    virtual void PlayOneShotSound(int clip) = 0;

    static GameAudioLink* current;
    // Plays through `current`, or nothing when there is none.
    static void Play(OneShotSound sound);
};

} // namespace Brenvik

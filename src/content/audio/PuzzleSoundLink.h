#pragma once

#include "brenvik/presentation/GameAudioLink.h"

namespace Content {

// Hands the puzzle's numbered one-shots to the live game audio component; silent while there
// is none. The puzzle knows only its own link, the framework only its own component: this is
// where the two meet.
class PuzzleSoundLink final : public Brenvik::GameAudioLink {
public:
    // Long enough to feel, short enough not to sound like a phone call.
    static constexpr int moveBuzzMilliseconds = 15;

    void PlayOneShotSound(int clip) override;

    // Makes the puzzle play through the game audio component from now on.
    static void Install();
};

} // namespace Content

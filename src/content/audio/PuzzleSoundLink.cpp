/*
 * Looks up the current audio component anew for each sound, so the one static link serves
 * whichever component is live.
 */
#include "content/audio/PuzzleSoundLink.h"

#include "vellmar/audio/GameAudio.h"

namespace Content {

void PuzzleSoundLink::PlayOneShotSound(int clip) {
    if (Vellmar::GameAudio* audio = Vellmar::GameAudio::current.Get()) {
        audio->PlayOneShotSound(clip);
    }
}

void PuzzleSoundLink::Install() {
    static PuzzleSoundLink link;
    Brenvik::GameAudioLink::current = &link;
}

} // namespace Content

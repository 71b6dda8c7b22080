#include "content/audio/PuzzleSoundLink.h"

#include "brenvik/presentation/OneShotSound.h"
#include "engine/platform/Platform.h"
#include "vellmar/audio/GameAudio.h"
#include "vellmar/state/ComfortSettings.h"

namespace Content {

void PuzzleSoundLink::PlayOneShotSound(int clip) {
    if (Vellmar::GameAudio* audio = Vellmar::GameAudio::current.Get()) {
        audio->PlayOneShotSound(clip);
    }
    // A committed move is felt as well as heard, where the device can and the player lets it.
    if (clip == static_cast<int>(Brenvik::OneShotSound::Move) && Vellmar::ComfortSettings::Current().vibration &&
        Engine::Platform::Backend().CanVibrate()) {
        Engine::Platform::Backend().Vibrate(moveBuzzMilliseconds);
    }
}

void PuzzleSoundLink::Install() {
    static PuzzleSoundLink link;
    Brenvik::GameAudioLink::current = &link;
}

} // namespace Content

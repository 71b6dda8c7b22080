/*
 * Plays one clip per star when the animation raises the matching event. Awake binds the event
 * names, Start loads the whole list into one handle, and each event looks its clip up in that
 * handle by the reference at its index. OnDestroy frees the shared player first and the handle
 * second.
 */
#include "vellmar/audio/StarsAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/audio/SoundLoading.h"

namespace Vellmar {

void StarsAudio::Awake() {
    // The strings must match the event names stored in the animation exactly, or the event finds
    // no handler here.
    RegisterAnimationEvent("PlayStar1Sound", [this] { PlayStar1Sound(); });
    RegisterAnimationEvent("PlayStar2Sound", [this] { PlayStar2Sound(); });
    RegisterAnimationEvent("PlayStar3Sound", [this] { PlayStar3Sound(); });
}

void StarsAudio::Start() { StartRoutine(LoadStars()); }

Engine::Routine StarsAudio::LoadStars() {
    if (stars.empty()) {
        Engine::Log::Warning("You have to add the sounds first before you can load them!");
        co_return;
    }
    co_await SoundLoading::LoadList(stars, starsHandle);
}

void StarsAudio::OnDestroy() {
    SoundLoading::TakeClipFromManagerSound();
    SoundLoading::Release(starsHandle);
}

void StarsAudio::PlayStar1Sound() { PlayStar(0); }

void StarsAudio::PlayStar2Sound() { PlayStar(1); }

void StarsAudio::PlayStar3Sound() { PlayStar(2); }

void StarsAudio::PlayStar(int index) const {
    AudioManager* manager = AudioManager::current.Get();
    // Fewer than three references are allowed: with two, the third star's index 2 is not below the
    // size and stays silent. Only the upper bound is tested because the callers pass 0, 1 and 2.
    if (index >= static_cast<int>(stars.size()) || manager == nullptr) {
        return;
    }
    manager->PlaySound(SoundLoading::ClipFor(starsHandle, stars[static_cast<std::size_t>(index)]));
}

} // namespace Vellmar

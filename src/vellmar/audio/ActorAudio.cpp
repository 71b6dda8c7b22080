/*
 * Loads an actor's clips in one routine and plays them through the current AudioManager. Requests
 * made before the whole load has finished are silently dropped, because isReady is set last. Most
 * sounds are one-shots, while the move sound can also run on the manager's single loop player,
 * which all actors share. Releasing therefore has to stop the load and give up the loop before the
 * handles go.
 */
#include "vellmar/audio/ActorAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/random/Random.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/audio/SoundLoading.h"

namespace Vellmar {

namespace {

bool OnMobilePlatform() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    // Without an input system this counts as not mobile, so the move sound loops.
    return input != nullptr && input->Devices().Facts().mobilePlatform;
}

} // namespace

void ActorAudio::Start() {
    if (!isPlayer) {
        GetAllAssets();
    }
}

void ActorAudio::OnDestroy() { ReleaseAllAssets(); }

void ActorAudio::GetAllAssets() {
    // Stopping the earlier routine first keeps it from setting isReady while the new one is still
    // loading.
    loading.Stop();
    isReady = false;
    loading = StartRoutine(LoadAll());
}

Engine::Routine ActorAudio::LoadAll() {
    co_await SoundLoading::LoadClip(m_moveSound, moveSoundHandle);
    co_await SoundLoading::LoadClip(m_attackSound, attackSoundHandle);
    co_await SoundLoading::LoadClip(m_misc1Sound, misc1SoundHandle);
    co_await SoundLoading::LoadClip(m_misc2Sound, misc2SoundHandle);
    co_await SoundLoading::LoadClip(m_misc3Sound, misc3SoundHandle);
    co_await SoundLoading::LoadList(m_randomMiscSounds, randomMiscSoundsHandle);
    co_await SoundLoading::LoadList(m_randomJumpSounds, randomJumpSoundsHandle);
    co_await SoundLoading::LoadClip(m_deathSound, deathSoundHandle);
    // Reached after all eight waits, so even a clip that arrived early stays silent until now.
    isReady = true;
}

void ActorAudio::ReleaseAllAssets() {
    // A load still under way would otherwise refill the handles and report ready.
    loading.Stop();
    SoundLoading::TakeClipFromManagerSound();
    // Must come before moveSoundHandle is released, since the clip in that handle is how the actor
    // recognises its own loop.
    StopOwnLoop();
    SoundLoading::Release(moveSoundHandle);
    SoundLoading::Release(attackSoundHandle);
    SoundLoading::Release(misc1SoundHandle);
    SoundLoading::Release(misc2SoundHandle);
    SoundLoading::Release(misc3SoundHandle);
    SoundLoading::Release(randomMiscSoundsHandle);
    SoundLoading::Release(randomJumpSoundsHandle);
    SoundLoading::Release(deathSoundHandle);
    isReady = false;
}

void ActorAudio::PlayMoveSound() { PlayOnce(moveSoundHandle); }

void ActorAudio::PlayAtackSound() { PlayOnce(attackSoundHandle); }

void ActorAudio::PlayMiscSound1() { PlayOnce(misc1SoundHandle); }

void ActorAudio::PlayMiscSound2() { PlayOnce(misc2SoundHandle); }

void ActorAudio::PlayMiscSound3() { PlayOnce(misc3SoundHandle); }

void ActorAudio::PlayDeathSound() { PlayOnce(deathSoundHandle); }

void ActorAudio::PlayRandomMiscSound() { PlayRandom(randomMiscSoundsHandle); }

void ActorAudio::PlayRandomJumpSound() { PlayRandom(randomJumpSoundsHandle); }

void ActorAudio::PlayOnce(const ClipHandle& handle) const {
    AudioManager* manager = AudioManager::current.Get();
    if (!isReady || !handle.IsValid() || manager == nullptr) {
        return;
    }
    manager->PlaySound(handle.Result());
}

void ActorAudio::PlayRandom(const ClipHandle& handle) const {
    const std::vector<ClipPointer> clips = handle.Results();
    if (!isReady || clips.empty()) {
        return;
    }
    // The pick is used directly as an index, so this relies on Range leaving out its upper bound:
    // three clips give 0, 1 or 2.
    const int pick = Engine::Random::Range(0, static_cast<int>(clips.size()));
    if (AudioManager* manager = AudioManager::current.Get()) {
        manager->PlaySound(clips[static_cast<std::size_t>(pick)]);
    }
}

void ActorAudio::StartMoveSound() {
    AudioManager* manager = AudioManager::current.Get();
    const ClipPointer clip = moveSoundHandle.Result();
    if (!isReady || !clip || manager == nullptr || !manager->soundLoop) {
        return;
    }
    // The player is shared, so starting here replaces whatever another actor was looping.
    Engine::AudioPlayer& loop = *manager->soundLoop;
    if (loop.IsPlaying()) {
        loop.Stop();
    }
    loop.SetClip(clip);
    // On mobile devices the move sound is heard once rather than looped.
    loop.SetLoop(!OnMobilePlatform());
    loop.Play();
}

void ActorAudio::StopOwnLoop() {
    AudioManager* manager = AudioManager::current.Get();
    const ClipPointer clip = moveSoundHandle.Result();
    // Another actor may have taken the loop since; a different clip in the player means it is left
    // alone.
    if (manager == nullptr || !manager->soundLoop || !clip || manager->soundLoop->Clip() != clip) {
        return;
    }
    // A looping move sound would otherwise go on after its actor is gone.
    StopMoveSound();
    manager->soundLoop->SetClip(nullptr);
}

// Stops the shared player whatever clip it holds; StopOwnLoop checks the clip before calling this.
void ActorAudio::StopMoveSound() {
    AudioManager* manager = AudioManager::current.Get();
    if (manager == nullptr || !manager->soundLoop) {
        return;
    }
    manager->soundLoop->Stop();
    manager->soundLoop->SetLoop(false);
}

} // namespace Vellmar

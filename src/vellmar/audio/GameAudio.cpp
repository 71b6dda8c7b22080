/*
 * Loads the undo, victory, defeat and numbered clips one after another at the start and plays them
 * through the audio manager's one-shot player. The background sound has its own player and is
 * loaded only when a fade-in asks for it, by the difficulty set at that moment. Clips are taken
 * off the players before their handles are released.
 */
#include "vellmar/audio/GameAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>

namespace Vellmar {

namespace {

// Frame times are sums of steps; a microsecond short of the duration counts as it.
constexpr double clipTimeTolerance = 1e-6;

} // namespace

void GameAudio::Awake() {
    current = this;
    if (curve.Empty()) {
        curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
}

void GameAudio::Start() { StartRoutine(LoadAssets()); }

// The ready flag goes up last and gates only the numbered one-shots; the undo, victory and defeat
// sounds depend on their own handles.
Engine::Routine GameAudio::LoadAssets() {
    co_await SoundLoading::LoadClip(m_undoSound, undoSoundHandle);
    co_await SoundLoading::LoadClip(m_victorySound, victorySoundHandle);
    co_await SoundLoading::LoadClip(m_loseSound, loseSoundHandle);
    co_await SoundLoading::LoadList(m_oneshotSounds, oneshotSoundHandle);
    isAudioReady = true;
}

void GameAudio::OnDestroy() {
    SoundLoading::TakeClipFromManagerSound();
    if (backgroundSound) {
        backgroundSound->SetClip(nullptr);
    }
    SoundLoading::Release(backgroundSoundHandle);
    SoundLoading::Release(undoSoundHandle);
    SoundLoading::Release(victorySoundHandle);
    SoundLoading::Release(loseSoundHandle);
    SoundLoading::Release(oneshotSoundHandle);
}

// An index outside the list is ignored. The clip is looked up by its reference, not its position,
// so a failed load does not shift the others.
void GameAudio::PlayOneShotSound(int clip) {
    AudioManager* manager = AudioManager::current.Get();
    if (!isAudioReady || manager == nullptr || clip < 0 || clip >= static_cast<int>(m_oneshotSounds.size())) {
        return;
    }
    manager->PlaySound(SoundLoading::ClipFor(oneshotSoundHandle, m_oneshotSounds[static_cast<std::size_t>(clip)]));
}

void GameAudio::PlayUndoSound() { PlayLoaded(undoSoundHandle); }

void GameAudio::PlayVictorySound() { PlayLoaded(victorySoundHandle); }

void GameAudio::PlayLoseSound() { PlayLoaded(loseSoundHandle); }

// Needs no ready check: PlaySound does nothing without a clip.
void GameAudio::PlayLoaded(const ClipHandle& handle) {
    if (AudioManager* manager = AudioManager::current.Get()) {
        manager->PlaySound(handle.Result());
    }
}

// A toggle decided by whether the player is playing now. A call while the first clip still loads
// therefore starts another fade-in, whose request replaces the earlier one.
void GameAudio::HandleBackgroundSound() {
    if (m_backgroundSounds.empty()) {
        return;
    }
    const bool playing = backgroundSound && backgroundSound->IsPlaying();
    StartRoutine(FadeBackgroundSound(!playing));
}

Engine::Routine GameAudio::FadeBackgroundSound(bool fadeIn) {
    const int d = GameManager::difficulty;
    if (d < 0 || d >= static_cast<int>(m_backgroundSounds.size()) ||
        !m_backgroundSounds[static_cast<std::size_t>(d)].IsSet()) {
        co_return;
    }
    const double duration = fadeIn ? BackgroundFadeInSeconds : BackgroundFadeOutSeconds;
    // Taken before the load, so loading time counts towards the fade-in: after a 0.6 s load the
    // curve starts at 0.6 / 1.5 = 0.4.
    const double start = Engine::Time::UnscaledNow();

    if (fadeIn) {
        const ClipHandle load = SoundLoading::Request(m_backgroundSounds[static_cast<std::size_t>(d)]);
        SoundLoading::Replace(backgroundSoundHandle, load);
        co_await load;
        if (!load.IsValid()) {
            // A newer fade-in replaced this load before it came in; that one carries on.
            co_return;
        }
        const ClipPointer clip = load.Result();
        if (!clip) {
            Engine::Log::Warning("Failed to load background sound");
            co_return;
        }
        if (backgroundSound) {
            backgroundSound->SetClip(clip);
            backgroundSound->Play();
        }
    }

    for (;;) {
        const double elapsed = Engine::Time::UnscaledNow() - start;
        // With a 1.5 s fade, 1.4999995 s already ends it, sparing one more frame.
        if (elapsed + clipTimeTolerance >= duration) {
            break;
        }
        // Clamped because a curve may overshoot 0..1. On the linear curve, 0.45 s into the 0.9 s
        // fade-out gives c = 0.5 and volume 0.5.
        const float c = std::clamp(curve.Evaluate(static_cast<float>(elapsed / duration)), 0.0f, 1.0f);
        if (backgroundSound) {
            backgroundSound->SetVolume(fadeIn ? c : 1.0f - c);
        }
        co_await Engine::NextFrame();
    }

    if (!backgroundSound) {
        co_return;
    }
    // The loop ends before writing its last value, so the exact end volume is set here.
    if (fadeIn) {
        backgroundSound->SetVolume(1.0f);
        co_return;
    }
    // Stop, detach, then release: the player must not hold the clip once its handle is given back.
    backgroundSound->SetVolume(0.0f);
    backgroundSound->Stop();
    backgroundSound->SetClip(nullptr);
    SoundLoading::Release(backgroundSoundHandle);
}

} // namespace Vellmar

#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Handle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/assets/AssetReference.h"
#include "vellmar/audio/SoundLoading.h"

#include <string>
#include <vector>

namespace Vellmar {

// The puzzle scene's sounds: the pond's background sound of the difficulty, faded in and out,
// the undo, victory and defeat sounds, and the numbered one-shots of the board, the controller
// and the presentation. Silent until its clips are loaded and whenever no audio manager lives.
class GameAudio : public Engine::Behaviour {
public:
    static constexpr float BackgroundFadeInSeconds = 1.5f;
    static constexpr float BackgroundFadeOutSeconds = 0.9f;

    // The live instance; reads empty once it is destroyed. The newest one replaces it.
    static inline Engine::Handle<GameAudio> current;

    Engine::Handle<Engine::AudioPlayer> backgroundSound;
    Engine::AnimationCurve curve;
    std::vector<Engine::AssetReference> m_backgroundSounds;
    ClipHandle backgroundSoundHandle;
    Engine::AssetReference m_undoSound;
    ClipHandle undoSoundHandle;
    Engine::AssetReference m_victorySound;
    ClipHandle victorySoundHandle;
    Engine::AssetReference m_loseSound;
    ClipHandle loseSoundHandle;
    std::vector<Engine::AssetReference> m_oneshotSounds;
    ClipHandle oneshotSoundHandle;
    bool isAudioReady = false;

    void PlayOneShotSound(int clip);
    void HandleBackgroundSound();
    void PlayUndoSound();
    void PlayVictorySound();
    void PlayLoseSound();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadAssets();
    Engine::Routine FadeBackgroundSound(bool fadeIn);
    static void PlayLoaded(const ClipHandle& handle);
};

} // namespace Vellmar

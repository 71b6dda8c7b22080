#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Handle.h"
#include "engine/routines/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/assets/AssetReference.h"
#include "vellmar/audio/SoundLoading.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioMixerGroup;
} // namespace Engine

namespace Vellmar {

// The game's one audio hub, kept across every scene: music on two players that cross-fade,
// the music and sound settings turned into mixer levels, and the one-shot sounds of the rest
// of the game. The fields are set where the object is built (the boot scene's content).
class AudioManager : public Engine::Behaviour {
public:
    enum class MusicState { Undefined = 0, Menu = 1, Mossbell = 2 };
    enum class DifficultyState { Undefined = 0, Starter = 1, Junior = 2, Expert = 3, Master = 4, Wizard = 5 };

    static constexpr float MusicFadeSeconds = 1.0f;
    static constexpr float MusicOnGain = 0.5f;
    static constexpr float SoundOnGain = 1.0f;
    // -80 dB: the mixer's silence.
    static constexpr float OffGain = 0.0001f;

    // The live manager; reads empty once it is destroyed. The newest one replaces it.
    static inline Engine::Handle<AudioManager> current;

    MusicState musicState = MusicState::Undefined;
    DifficultyState difficultyState = DifficultyState::Undefined;
    Engine::AudioMixerGroup* musicMixer = nullptr;
    Engine::AudioMixerGroup* soundMixer = nullptr;
    Engine::Handle<Engine::AudioPlayer> music1;
    Engine::Handle<Engine::AudioPlayer> music2;
    Engine::Handle<Engine::AudioPlayer> currentMusic;
    Engine::Handle<Engine::AudioPlayer> previousMusic;
    Engine::Handle<Engine::AudioPlayer> sound;
    Engine::Handle<Engine::AudioPlayer> soundLoop;
    std::vector<Engine::AssetReference> m_musicMenu;
    std::vector<Engine::AssetReference> m_musicMossbell;
    std::shared_ptr<const Engine::AudioClip> soundButton;
    std::shared_ptr<const Engine::AudioClip> soundBack;
    Engine::AnimationCurve curve;
    // What a level of a difficulty plays besides its track: the clips every level plays, and
    // one pond background per difficulty. Fetched ahead where they come after the start.
    std::vector<Engine::AssetReference> m_levelClips;
    std::vector<Engine::AssetReference> m_backgrounds;
    ClipHandle music1Handle;
    ClipHandle music2Handle;

    // 20 · log10 of the gain a setting stands for: on above 0, off otherwise.
    // The mixers' level for a volume setting of 0 to 1 (the sliders' 0 to 100 %): that share of
    // the full level, silence at 0.
    static float MusicDecibels(float setting);
    static float SoundDecibels(float setting);

    void HandleMusicVolume();
    void HandleSoundVolume();
    // Overlaps any one-shot still playing; nothing without a clip.
    void PlaySound(std::shared_ptr<const Engine::AudioClip> _clip);
    void PlayButtonSound();
    void PlayBackSound();
    void PlayMusicMenu();
    void StopMusicMenu();
    void PlayMusicMossbell(bool _useDif);
    // Asks for what a level of the difficulty plays to be fetched now, while the player picks
    // one (nothing where everything is on the device already).
    void PrepareDifficulty(int difficulty);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine FadeMusic(Engine::AssetReference wanted);
    Engine::Routine StopMusic();
    Engine::Routine FadeIn(Engine::AssetReference wanted, int generation);
    Engine::Routine CrossFade(Engine::AssetReference wanted, int generation);

    // The fade shape at elapsed seconds since a fade began, clamped to 0..1.
    float FadeAmount(double elapsed) const;
    ClipHandle& HandleOf(const Engine::AudioPlayer* player);
    // Two requests within a second would otherwise have two fades writing the same player:
    // every player remembers the newest fade that took it over, and only that fade touches it.
    int& ClaimOf(const Engine::AudioPlayer* player);
    bool Owns(const Engine::AudioPlayer* player, int generation);
    void SetVolume(Engine::AudioPlayer* player, float volume, int generation);

    int fadeGeneration = 0;
    int music1Claim = 0;
    int music2Claim = 0;
    int noClaim = 0;
};

} // namespace Vellmar

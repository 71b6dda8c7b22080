/*
 * Plays one-shot sounds, puts the volume settings on the mixers and fades music between two
 * players. A request for other music records the new state at once and starts a routine; FadeMusic
 * fades in when no player is current and cross-fades otherwise. Each routine takes a new
 * generation number and writes it as its claim on the players it uses. Routines overlap while they
 * wait for loads and frames, so a step touches a player only while its claim still stands, and the
 * newest fade wins.
 */
#include "vellmar/audio/AudioManager.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>
#include <cmath>

namespace Vellmar {

namespace {

// Which track starts, for development runs that check what the player would hear.
void LogMusic(const Engine::AudioClip* clip) {
    if (clip != nullptr) {
        Engine::Log::Dev("Music: " + clip->Name());
    }
}

// Frame times are sums of steps; a microsecond short of the full second still counts as it.
constexpr double timeTolerance = 1e-6;

// A gain of 1 is 0 dB and 0.1 is -20 dB. Zero has no finite level, which is why settings pass
// through Scaled and its lower bound first.
float Decibels(float gain) { return 20.0f * std::log10(gain); }

double Now() { return Engine::Time::UnscaledNow(); }

bool FadeOver(double start) { return Now() - start + timeTolerance >= AudioManager::MusicFadeSeconds; }

// An index outside the list gives an empty reference, so a difficulty without an entry does not
// read past the end.
Engine::AssetReference Entry(const std::vector<Engine::AssetReference>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return {};
    }
    return list[static_cast<std::size_t>(index)];
}


} // namespace

// A slider's share of the full level; the mixer's silence is as low as it goes.
float Scaled(float setting, float onGain) {
    // Settings above 1 count as 1, and 0 or less gives OffGain; a small positive setting cannot
    // fall below OffGain either.
    return setting > 0.0f ? std::max(AudioManager::OffGain, onGain * std::min(setting, 1.0f)) : AudioManager::OffGain;
}

float AudioManager::MusicDecibels(float setting) { return Decibels(Scaled(setting, MusicOnGain)); }

float AudioManager::SoundDecibels(float setting) { return Decibels(Scaled(setting, SoundOnGain)); }

void AudioManager::Awake() {
    current = this;
    // The save file is read before any scene wants music; it puts the stored settings on the
    // mixers through this, on whichever manager is live by then.
    GameManager::applyStoredVolumes = [] {
        if (AudioManager* manager = current.Get()) {
            manager->HandleMusicVolume();
            manager->HandleSoundVolume();
        }
    };
    if (curve.Empty()) {
        curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    Engine::DontDestroyOnLoad(GameObject());
}

void AudioManager::OnDestroy() {
    SoundLoading::Release(music1Handle);
    SoundLoading::Release(music2Handle);
}

void AudioManager::HandleMusicVolume() {
    if (musicMixer != nullptr) {
        musicMixer->SetFloat("Volume", MusicDecibels(GameManager::MusicVolume()));
    }
}

void AudioManager::HandleSoundVolume() {
    if (soundMixer != nullptr) {
        soundMixer->SetFloat("Volume", SoundDecibels(GameManager::SoundVolume()));
    }
}

void AudioManager::PlaySound(std::shared_ptr<const Engine::AudioClip> _clip) {
    if (!_clip || !sound) {
        return;
    }
    sound->PlayOneShot(std::move(_clip));
}

void AudioManager::PlayButtonSound() { PlaySound(soundButton); }

void AudioManager::PlayBackSound() { PlaySound(soundBack); }

void AudioManager::PlayMusicMenu() {
    if (musicState == MusicState::Menu) {
        return;
    }
    // Set before the routine runs, so asking again during the load or the fade does not restart
    // it.
    musicState = MusicState::Menu;
    StartRoutine(FadeMusic(Entry(m_musicMenu, 0)));
}

void AudioManager::StopMusicMenu() {
    // Any music is stopped here, not just the menu's: only the undefined state returns early.
    if (musicState == MusicState::Undefined) {
        return;
    }
    musicState = MusicState::Undefined;
    StartRoutine(StopMusic());
}

void AudioManager::PlayMusicMossbell(bool _useDif) {
    const int d = _useDif ? GameManager::difficulty : GameManager::GetDifficultyFromLastLevelPlayed();
    // The state is one above the list index, so difficulty 0 is compared as 1. Both states must
    // match to return early; a change of difficulty alone still changes the track.
    const auto wanted = static_cast<DifficultyState>(d + 1);
    if (musicState == MusicState::Mossbell && difficultyState == wanted) {
        return;
    }
    musicState = MusicState::Mossbell;
    difficultyState = wanted;
    StartRoutine(FadeMusic(Entry(m_musicMossbell, d)));
}

Engine::Routine AudioManager::FadeMusic(Engine::AssetReference wanted) {
    const int generation = ++fadeGeneration;
    if (!currentMusic) {
        co_await FadeIn(std::move(wanted), generation);
    } else {
        co_await CrossFade(std::move(wanted), generation);
    }
}

Engine::Routine AudioManager::FadeIn(Engine::AssetReference wanted, int generation) {
    // The clock starts before the load, so loading uses up fade time: a clip that arrives halfway
    // starts at the curve's middle, and one later than the whole fade starts at full volume.
    const double start = Now();
    const Engine::Handle<Engine::AudioPlayer> player = music1;
    // Made current before the wait, so a request arriving during the load cross-fades from this
    // player.
    currentMusic = player;
    music1Claim = generation;
    SetVolume(player.Get(), 0.0f, generation);

    ClipPointer clip;
    if (SoundLoading::Holds(music1Handle, wanted)) {
        clip = music1Handle.Result();
    } else {
        // The local copy keeps this routine's own load, as a newer fade may replace the member
        // during the wait.
        const ClipHandle load = SoundLoading::Request(wanted);
        SoundLoading::Replace(music1Handle, load);
        co_await load;
        clip = load.Result();
    }
    // Ownership is asked again after the wait; a newer fade may have claimed the player, or the
    // player may be gone.
    if (Owns(player.Get(), generation)) {
        player->SetClip(clip);
        player->Play();
        LogMusic(clip.get());
    }

    while (!FadeOver(start)) {
        SetVolume(player.Get(), FadeAmount(Now() - start), generation);
        co_await Engine::NextFrame();
    }
    SetVolume(player.Get(), 1.0f, generation);
}

Engine::Routine AudioManager::CrossFade(Engine::AssetReference wanted, int generation) {
    const double start = Now();
    const Engine::Handle<Engine::AudioPlayer> outgoing = currentMusic;
    const Engine::Handle<Engine::AudioPlayer> incoming = currentMusic == music1 ? music2 : music1;
    currentMusic = incoming;
    previousMusic = outgoing;
    // Claiming both players ends the hold of any fade still running on either, so two routines
    // never set the same volume.
    ClaimOf(incoming.Get()) = generation;
    ClaimOf(outgoing.Get()) = generation;
    // Fading from the volume actually reached avoids a jump when a fade is interrupted: from 0.6,
    // half of the way is 0.3.
    const float startVolume = outgoing ? outgoing->Volume() : 0.0f;
    SetVolume(incoming.Get(), 0.0f, generation);

    const ClipHandle load = SoundLoading::Request(wanted);
    SoundLoading::Replace(HandleOf(incoming.Get()), load);
    co_await load;
    if (Owns(incoming.Get(), generation)) {
        incoming->SetClip(load.Result());
        incoming->Play();
        LogMusic(load.Result().get());
    }

    while (!FadeOver(start)) {
        const float c = FadeAmount(Now() - start);
        SetVolume(incoming.Get(), c, generation);
        SetVolume(outgoing.Get(), startVolume * (1.0f - c), generation);
        co_await Engine::NextFrame();
    }
    SetVolume(incoming.Get(), 1.0f, generation);
    SetVolume(outgoing.Get(), 0.0f, generation);
    // The clip is taken out of the player before its handle is released, and only if no newer fade
    // has claimed this player for its own track.
    if (Owns(outgoing.Get(), generation)) {
        outgoing->Stop();
        outgoing->SetClip(nullptr);
        SoundLoading::Release(HandleOf(outgoing.Get()));
    }
}

Engine::Routine AudioManager::StopMusic() {
    const int generation = ++fadeGeneration;
    const double start = Now();
    const Engine::Handle<Engine::AudioPlayer> playing = currentMusic;
    if (playing) {
        // Only the current player is claimed. If a cross-fade was under way, it keeps its claim on
        // its outgoing player and goes on fading that one out.
        ClaimOf(playing.Get()) = generation;
        const float startVolume = playing->Volume();
        while (!FadeOver(start)) {
            SetVolume(playing.Get(), startVolume * (1.0f - FadeAmount(Now() - start)), generation);
            co_await Engine::NextFrame();
        }
        SetVolume(playing.Get(), 0.0f, generation);
        if (!Owns(playing.Get(), generation)) {
            // A newer fade took the player over while this one ran; it decides from here.
            co_return;
        }
        playing->Stop();
        // The released clip would otherwise stay alive in the player.
        playing->SetClip(nullptr);
        // With no current player, the next request takes the FadeIn path.
        currentMusic = {};
    }
    // A newer fade may have put its own load into these handles, so only the latest routine
    // releases them.
    if (generation == fadeGeneration) {
        SoundLoading::Release(music1Handle);
        SoundLoading::Release(music2Handle);
    }
}

float AudioManager::FadeAmount(double elapsed) const {
    const float t = static_cast<float>(elapsed / MusicFadeSeconds);
    // The curve may overshoot, so its result is held within 0 to 1 before it is used as a volume
    // share.
    return std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
}

// Anything but the first player, null included, gets the second handle; CrossFade relies on the
// reference to replace the right one.
ClipHandle& AudioManager::HandleOf(const Engine::AudioPlayer* player) {
    return player != nullptr && player == music1.Get() ? music1Handle : music2Handle;
}

// Returns a reference to write through; a null player gets a spare slot, so claiming a missing
// player changes neither real claim.
int& AudioManager::ClaimOf(const Engine::AudioPlayer* player) {
    if (player == nullptr) {
        return noClaim;
    }
    return player == music1.Get() ? music1Claim : music2Claim;
}

bool AudioManager::Owns(const Engine::AudioPlayer* player, int generation) {
    return player != nullptr && ClaimOf(player) == generation;
}

void AudioManager::SetVolume(Engine::AudioPlayer* player, float volume, int generation) {
    if (Owns(player, generation)) {
        player->SetVolume(volume);
    }
}

void AudioManager::PrepareDifficulty(int difficulty) {
    Engine::AssetRegistry* registry = Engine::AssetRegistry::Current();
    if (registry == nullptr) {
        return;
    }
    // Starts from a copy of the clips every level needs, then adds the track and background of
    // this difficulty. An index outside either list just leaves that entry out.
    std::vector<Engine::AssetReference> wanted = m_levelClips;
    for (const std::vector<Engine::AssetReference>* list : {&m_musicMossbell, &m_backgrounds}) {
        if (difficulty >= 0 && difficulty < static_cast<int>(list->size())) {
            wanted.push_back((*list)[static_cast<std::size_t>(difficulty)]);
        }
    }
    for (const Engine::AssetReference& reference : wanted) {
        registry->Prefetch(reference.key);
    }
}

} // namespace Vellmar

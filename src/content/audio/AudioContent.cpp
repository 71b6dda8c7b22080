/*
 * Names the game's sound files by key and builds the audio objects that use them. The small key
 * functions feed both RegisterAssets and the component setup, so the keys a component holds match
 * the ones registered. The button and back sounds are the exception: they bypass the registry and
 * are read from disk while the manager is created. The factories take their output groups from the
 * current AudioSystem, so it should exist before they run; without one the players get a null
 * output.
 */
#include "content/audio/AudioContent.h"

#include "content/audio/PuzzleSoundLink.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/GameObject.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/audio/GameAudio.h"
#include "vellmar/audio/StarsAudio.h"
#include "vellmar/state/GameManager.h"

namespace Content {

namespace {

// Must match the rendered files: seven one-shots are oneshot0.ogg to oneshot6.ogg.
constexpr int oneShotCount = 7;
constexpr int starCount = 3;

// Null when no audio system is current. The callers pass that on unchecked as a player's output
// and as the manager's mixers.
Engine::AudioMixerGroup* Group(const char* name) {
    Engine::AudioSystem* audio = Engine::AudioSystem::Current();
    return audio != nullptr ? audio->GetMixer().CreateGroup(name) : nullptr;
}

// Each player sits on a child object of its own under parent, and the returned reference points to
// the component there.
Engine::AudioPlayer& AddPlayer(Engine::GameObject& parent, std::string name, Engine::AudioMixerGroup* output,
                               bool loop) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent.Transform());
    auto& player = object.AddComponent<Engine::AudioPlayer>();
    player.SetOutput(output);
    player.SetLoop(loop);
    return player;
}

// The third argument is a count, not the last number: first 1 and count 3 give 1, 2 and 3. A count
// of 0 gives an empty list.
std::vector<Engine::AssetReference> Numbered(const std::string& prefix, int first, int count) {
    std::vector<Engine::AssetReference> references;
    for (int i = first; i < first + count; ++i) {
        references.emplace_back(prefix + std::to_string(i) + ".ogg");
    }
    return references;
}

void Append(std::vector<Engine::AssetReference>& to, const std::vector<Engine::AssetReference>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The button sounds belong to the manager from its creation, so they are read at once.
std::shared_ptr<const Engine::AudioClip> ReadNow(const Engine::AssetReference& reference) {
    const std::optional<std::string> path = AudioContent::FindFile(reference.key);
    // Neither a missing nor an unreadable file stops the setup: both are logged and give a null
    // clip, which ends up in the manager's field.
    if (!path) {
        Engine::Log::Warning("No data folder holds the sound " + reference.key);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const Engine::AudioClip> clip = Engine::AudioClip::LoadFile(*path, &error, Engine::AudioSystem::LoadDecoding());
    if (!clip) {
        Engine::Log::Warning("Cannot read the sound " + reference.key + ": " + error);
    }
    return clip;
}

// Rises from 0 to 1 over a time from 0 to 1. The manager and the game audio each get their own
// curve.
Engine::AnimationCurve FadeCurve() { return Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

} // namespace

Engine::AssetReference AudioContent::MenuMusic() { return {"audio/music/menu.ogg"}; }

// Numbering from 0 keeps the list index equal to the number in the file name, with one track for
// each difficulty.
std::vector<Engine::AssetReference> AudioContent::DifficultyMusic() {
    return Numbered("audio/music/difficulty", 0, Vellmar::GameManager::totalDiff);
}

std::vector<Engine::AssetReference> AudioContent::Backgrounds() {
    return Numbered("audio/background/pond", 0, Vellmar::GameManager::totalDiff);
}

std::vector<Engine::AssetReference> AudioContent::OneShots() {
    return Numbered("audio/sounds/oneshot", 0, oneShotCount);
}

// The star files count from 1, so index 0 holds star1.ogg and index 2 holds star3.ogg.
std::vector<Engine::AssetReference> AudioContent::Stars() { return Numbered("audio/sounds/star", 1, starCount); }

Engine::AssetReference AudioContent::Sound(const std::string& name) { return {"audio/sounds/" + name + ".ogg"}; }

// RegisterAssets walks this list, so a new clip that is loaded by reference has to be added here
// too. Button and back are left out because ReadNow loads them without the registry.
std::vector<Engine::AssetReference> AudioContent::AllClips() {
    std::vector<Engine::AssetReference> all{MenuMusic()};
    Append(all, DifficultyMusic());
    Append(all, Backgrounds());
    Append(all, OneShots());
    Append(all, Stars());
    Append(all, {Sound("undo"), Sound("victory"), Sound("defeat")});
    return all;
}

std::optional<std::string> AudioContent::FindFile(const std::string& key) {
    // Keys are joined to a root as a path, so a name that TextResources does not accept is turned
    // away before the disk is touched.
    if (!Engine::TextResources::IsValidName(key)) {
        return std::nullopt;
    }
    // The order of the roots matters: when two of them hold the same key, the earlier one wins.
    for (const std::string& root : Engine::TextResources::Roots()) {
        const std::string path = root + "/" + key;
        if (Engine::Files::Exists(path)) {
            return path;
        }
    }
    return std::nullopt;
}

void AudioContent::RegisterAssets(Engine::AssetRegistry& registry) {
    for (const Engine::AssetReference& reference : AllClips()) {
        if (const std::optional<std::string> path = FindFile(reference.key)) {
            // A file found now is tied to this path, so a copy appearing later under an earlier
            // root is not picked up.
            registry.RegisterAudioFile(reference.key, *path);
            continue;
        }
        // A file that comes after the start (a download) is looked for again when asked for.
        // The roots are copied: the worker must not read what the main thread may change.
        const Engine::AudioClip::Decoding decoding = Engine::AudioSystem::LoadDecoding();
        // The loader carries its own key, roots and decoding, all fixed at registration. A root
        // added afterwards is not searched by it.
        registry.Register<const Engine::AudioClip>(
            reference.key,
            [key = reference.key, roots = Engine::TextResources::Roots(),
             decoding](std::string& error) -> std::shared_ptr<const Engine::AudioClip> {
                for (const std::string& root : roots) {
                    const std::string path = root + "/" + key;
                    if (Engine::Files::Exists(path)) {
                        // The first existing file settles the load. If it cannot be read, its
                        // error is reported and later roots are not tried.
                        return Engine::AudioClip::LoadFile(path, &error, decoding);
                    }
                }
                error = "no data folder holds it";
                return nullptr;
            },
            Engine::AssetRegistry::LoadThread::Worker);
    }
}

Vellmar::AudioManager& AudioContent::CreateAudioManager(Engine::Transform* parent) {
    Engine::GameObject& object = Engine::GameObject::Create("AudioManager", parent);
    Engine::AudioMixerGroup* music = Group(MusicGroup);
    Engine::AudioMixerGroup* sound = Group(SoundGroup);
    Engine::AudioPlayer& music1 = AddPlayer(object, "music1", music, true);
    Engine::AudioPlayer& music2 = AddPlayer(object, "music2", music, true);
    Engine::AudioPlayer& oneShots = AddPlayer(object, "sound", sound, false);
    Engine::AudioPlayer& loop = AddPlayer(object, "soundLoop", sound, false);

    auto& manager = object.AddComponent<Vellmar::AudioManager>();
    manager.musicMixer = music;
    manager.soundMixer = sound;
    // The manager holds plain pointers to players on its child objects, so those children must
    // stay alive as long as it uses them.
    manager.music1 = &music1;
    manager.music2 = &music2;
    manager.sound = &oneShots;
    manager.soundLoop = &loop;
    manager.m_musicMenu = {MenuMusic()};
    manager.m_musicMossbell = DifficultyMusic();
    // The order here sets the indices: one-shots take 0 to 6, stars 7 to 9, then undo is 10,
    // victory 11 and defeat 12. Inserting a clip shifts everything behind it.
    manager.m_levelClips = OneShots();
    Append(manager.m_levelClips, Stars());
    Append(manager.m_levelClips, {Sound("undo"), Sound("victory"), Sound("defeat")});
    manager.m_backgrounds = Backgrounds();
    manager.soundButton = ReadNow(Sound("button"));
    manager.soundBack = ReadNow(Sound("back"));
    manager.curve = FadeCurve();
    return manager;
}

Vellmar::GameAudio& AudioContent::AddGameAudio(Engine::GameObject& object) {
    // This looping player becomes a child of object, while the GameAudio component goes on object
    // itself.
    Engine::AudioPlayer& background = AddPlayer(object, "backgroundSound", Group(SoundGroup), true);
    auto& audio = object.AddComponent<Vellmar::GameAudio>();
    audio.backgroundSound = &background;
    audio.curve = FadeCurve();
    audio.m_backgroundSounds = Backgrounds();
    audio.m_undoSound = Sound("undo");
    audio.m_victorySound = Sound("victory");
    audio.m_loseSound = Sound("defeat");
    audio.m_oneshotSounds = OneShots();
    // Repeating this for each new puzzle scene is harmless, since the same static link is set
    // again. The link looks up the current GameAudio at every sound, so it does not hold on to
    // this component.
    PuzzleSoundLink::Install();
    return audio;
}

// Only the references are set here; no player is created and no output group is chosen.
Vellmar::StarsAudio& AudioContent::AddStarsAudio(Engine::GameObject& object) {
    auto& stars = object.AddComponent<Vellmar::StarsAudio>();
    stars.stars = Stars();
    return stars;
}

} // namespace Content

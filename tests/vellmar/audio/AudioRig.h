#pragma once

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "vellmar/audio/AudioManager.h"
#include "vellmar/state/GameManager.h"

#include <memory>
#include <string>
#include <vector>

namespace AudioTest {

using Kind = Engine::Mixer::PlaybackEvent::Kind;
using Event = Engine::Mixer::PlaybackEvent;

inline const std::string menuKey = "audio/music/menu.ogg";
inline std::string DifficultyKey(int d) { return "audio/music/difficulty" + std::to_string(d) + ".ogg"; }
inline std::string PondKey(int d) { return "audio/background/pond" + std::to_string(d) + ".ogg"; }
inline std::string OneShotKey(int i) { return "audio/sounds/oneshot" + std::to_string(i) + ".ogg"; }
inline std::string SoundKey(const std::string& name) { return "audio/sounds/" + name + ".ogg"; }

// Quiet and at a low rate: long enough to outlast every test, small enough to mix quickly.
inline std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, double seconds = 30.0) {
    constexpr int rate = 4000;
    return std::make_shared<const Engine::AudioClip>(
        name, rate, 1, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.05f));
}

// One headless run: the mixer on the null device, a 0.1 s fixed step (a second is ten
// frames), an asset registry holding every clip the game asks for in memory under its key,
// fresh game state.
struct AudioRig {
    static constexpr double step = 0.1;

    Engine::AudioSystem audio;
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>(step)};
    Engine::AssetRegistry registry{runtime};
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
    std::vector<std::string> keys;

    AudioRig() {
        audio.AttachTo(runtime);
        Vellmar::GameManager::Reset();
        Vellmar::GameManager::saveslots.slots = {Vellmar::GameManager::CreateNewSaveSlot()};
        Vellmar::GameManager::saveslots.currentSaveSlot = 0;
        Add(menuKey, "menu");
        for (int d = 0; d < 5; ++d) {
            Add(DifficultyKey(d), "difficulty" + std::to_string(d));
            Add(PondKey(d), "pond" + std::to_string(d));
        }
        for (int i = 0; i < 7; ++i) {
            Add(OneShotKey(i), "oneshot" + std::to_string(i), 0.2);
        }
        for (const char* name : {"undo", "victory", "defeat", "star1", "star2", "star3", "move", "attack", "jump1",
                                 "jump2", "death"}) {
            Add(SoundKey(name), name, 0.2);
        }
    }

    void Add(const std::string& key, const std::string& name, double seconds = 30.0) {
        clips.push_back(Clip(name, seconds));
        keys.push_back(key);
        registry.RegisterValue<const Engine::AudioClip>(key, clips.back());
    }

    // References the registry holds on all the clips: 0 once every handle is given back.
    int References() const {
        int references = 0;
        for (const std::string& key : keys) {
            references += registry.ReferenceCount(key);
        }
        return references;
    }
    int LoadCount(const std::string& key) const { return registry.LoadCount(key); }
    void Delay(const std::string& key, double seconds) { registry.SetArtificialDelay(key, seconds); }
    void Fail(const std::string& key) { registry.SetArtificialFailure(key, "broken on purpose"); }

    Engine::Mixer& GetMixer() { return audio.GetMixer(); }
    std::vector<Event> History() {
        const auto& history = audio.GetMixer().History();
        return {history.begin(), history.end()};
    }
    // Only what one player did.
    std::vector<Event> HistoryOf(const std::string& source) {
        std::vector<Event> found;
        for (const Event& event : History()) {
            if (event.source == source) {
                found.push_back(event);
            }
        }
        return found;
    }

    // The clips of the one-shots started on the manager's one-shot player, in order.
    std::vector<std::string> OneShots() {
        std::vector<std::string> found;
        for (const Event& event : HistoryOf("sound")) {
            if (event.kind == Kind::OneShot) {
                found.push_back(event.clip);
            }
        }
        return found;
    }

    // The manager as the boot scene builds it, with a straight fade so volumes read as time.
    Vellmar::AudioManager& Manager() {
        Engine::GameObject& object = Engine::GameObject::Create("AudioManager");
        Engine::AudioMixerGroup* music = GetMixer().CreateGroup("Music");
        Engine::AudioMixerGroup* sound = GetMixer().CreateGroup("Sound");
        auto& manager = object.AddComponent<Vellmar::AudioManager>();
        manager.musicMixer = music;
        manager.soundMixer = sound;
        manager.music1 = &Player(object, "music1", music, true);
        manager.music2 = &Player(object, "music2", music, true);
        manager.sound = &Player(object, "sound", sound, false);
        manager.soundLoop = &Player(object, "soundLoop", sound, false);
        manager.m_musicMenu = {Engine::AssetReference(menuKey)};
        for (int d = 0; d < 5; ++d) {
            manager.m_musicMossbell.emplace_back(DifficultyKey(d));
        }
        manager.soundButton = Clip("button", 0.2);
        manager.soundBack = Clip("back", 0.2);
        manager.curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        return manager;
    }

    static Engine::AudioPlayer& Player(Engine::GameObject& parent, const std::string& name,
                                       Engine::AudioMixerGroup* output, bool loop) {
        Engine::GameObject& object = Engine::GameObject::Create(name, &parent.Transform());
        auto& player = object.AddComponent<Engine::AudioPlayer>();
        player.SetOutput(output);
        player.SetLoop(loop);
        return player;
    }
};

// Collects warnings and errors of the log while it lives, and keeps them off the test output.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Engine::Log::SetMuted(true);
        Engine::Log::SetSink([this](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        Engine::Log::SetSink({});
        Engine::Log::SetMuted(false);
    }
    int Count(const std::string& text) const {
        int count = 0;
        for (const std::string& line : lines) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

} // namespace AudioTest

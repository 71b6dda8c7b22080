#pragma once

#include "engine/assets/AssetReference.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AssetRegistry;
class GameObject;
class Transform;
} // namespace Engine

namespace Vellmar {
class AudioManager;
class GameAudio;
class StarsAudio;
} // namespace Vellmar

namespace Content {

// The game's sound objects as the scenes hold them: players, mixer routing, fade curves and
// the asset keys of every clip. The keys name the rendered files below the build tree's data
// root (audio/...).
class AudioContent {
public:
    AudioContent() = delete;

    static constexpr const char* MusicGroup = "Music";
    static constexpr const char* SoundGroup = "Sound";

    static Engine::AssetReference MenuMusic();
    static std::vector<Engine::AssetReference> DifficultyMusic();
    static std::vector<Engine::AssetReference> Backgrounds();
    // In the order of the one-shot numbers the puzzle plays.
    static std::vector<Engine::AssetReference> OneShots();
    static std::vector<Engine::AssetReference> Stars();
    static Engine::AssetReference Sound(const std::string& name);
    // Every clip the game loads by reference: the rendered files, found below the data roots.
    static std::vector<Engine::AssetReference> AllClips();

    // Makes every clip loadable through the registry, decoded on its worker. A file that no
    // data root holds yet is looked for again at each load, and fails with that reason while
    // none holds it.
    static void RegisterAssets(Engine::AssetRegistry& registry);
    // The file of a key under the first data root that holds it.
    static std::optional<std::string> FindFile(const std::string& key);

    // The boot scene's audio manager: its object with the two music players, the one-shot and
    // the loop player, routed to the "Music" and "Sound" groups of the current mixer.
    static Vellmar::AudioManager& CreateAudioManager(Engine::Transform* parent = nullptr);
    // The puzzle scene's game sounds on object, with its background player as a child; the
    // puzzle's one-shots go to it from now on.
    static Vellmar::GameAudio& AddGameAudio(Engine::GameObject& object);
    // The win pop-up's star sounds on object.
    static Vellmar::StarsAudio& AddStarsAudio(Engine::GameObject& object);
};

} // namespace Content

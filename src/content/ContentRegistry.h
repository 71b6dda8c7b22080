#pragma once

#include "content/scene/PuzzleTemplates.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Application;
class FontLibrary;
class AssetRegistry;
class Runtime;
class SceneManager;
struct ScriptQueries;
}

namespace Content {

// The game's content made known to the running program: the puzzle scene "Brenvik", the asset
// keys of its templates, and the answers scripted input asks of the puzzle (where a tile is on
// screen, whether the game is won, lost or still playing). Keep it alive while the runtime runs
// and drop it before the runtime: it owns the templates and, when nobody else made one, the
// asset registry.
class ContentRegistry {
public:
    explicit ContentRegistry(Engine::Runtime& runtime);
    ~ContentRegistry();
    ContentRegistry(const ContentRegistry&) = delete;
    ContentRegistry& operator=(const ContentRegistry&) = delete;

    // All of the below, for the program.
    static std::unique_ptr<ContentRegistry> RegisterAll(Engine::Application& app);

    // With fonts, the puzzle scene also gets its heads-up display and its game sounds; without,
    // it is the bare board the content tests look at.
    void RegisterScenes(Engine::SceneManager& scenes, Engine::FontLibrary* hudFonts = nullptr) const;
    static void AnswerScripts(Engine::ScriptQueries& queries);

    // Prepares a straight start into a level (the --level flag): the level and its difficulty
    // are set and save slot 0 is chosen when none is; returns the scene to open.
    static std::string OpenLevel(int level);

    // The script answers, also for tests.
    static std::optional<Engine::Vector2> TileToScreen(int q, int r);
    static std::optional<std::string> PuzzleState();
    static bool HasTile(int q, int r);

    const PuzzleTemplates& Templates() const { return templates; }
    Engine::AssetRegistry& Assets() const { return *assets; }

private:
    std::unique_ptr<Engine::AssetRegistry> ownedAssets;
    Engine::AssetRegistry* assets = nullptr;
    PuzzleTemplates templates;
};

// The content of the game registered with the program; keep what it returns until the program
// ends (see ContentRegistry).
std::unique_ptr<ContentRegistry> RegisterAll(Engine::Application& app);

} // namespace Content

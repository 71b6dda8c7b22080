#pragma once

#include "engine/text/FontLibrary.h"

#include <string>

namespace Engine {
class AssetRegistry;
class SceneManager;
} // namespace Engine

namespace Content {

// The scene flow as the program wires it: the screens the overlays load by key, the boot scene
// "Init" and the title scene. The font library must outlive the run.
class FlowContent {
public:
    FlowContent() = delete;

    static constexpr const char* splashKey = "flow/splash";
    static constexpr const char* defaultLoadingKey = "flow/loading";
    static std::string LoadingKey(int difficulty);
    static std::string StoryKey(int difficulty);

    static void RegisterAssets(Engine::AssetRegistry& registry, Engine::FontLibrary& fonts);
    // "Init" and "Titlescreen"; the other spellings of the title reach it through the loader.
    static void RegisterScenes(Engine::SceneManager& scenes, Engine::FontLibrary& fonts);
    // The scene the program opens first.
    static const char* FirstScene();
};

} // namespace Content

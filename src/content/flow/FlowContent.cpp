/*
 * Connects the flow's screens and scenes to the engine: templates go into the asset registry under
 * string keys, and scene builders go into the scene manager under the loader's scene names.
 */
#include "content/flow/FlowContent.h"

#include "content/flow/BootScene.h"
#include "content/flow/FlowScreens.h"
#include "content/menus/TitleScene.h"
#include "content/look/Palette.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/scene/SceneManager.h"
#include "vellmar/flow/SceneLoader.h"

namespace Content {

// Difficulty 2 gives "flow/loading2"; the digit keeps these keys apart from defaultLoadingKey,
// which is the bare "flow/loading".
std::string FlowContent::LoadingKey(int difficulty) { return "flow/loading" + std::to_string(difficulty); }

std::string FlowContent::StoryKey(int difficulty) { return "flow/story" + std::to_string(difficulty); }

void FlowContent::RegisterAssets(Engine::AssetRegistry& registry, Engine::FontLibrary& fonts) {
    registry.RegisterTemplate(splashKey, FlowScreens::Splash(fonts));
    registry.RegisterTemplate(defaultLoadingKey, FlowScreens::DefaultLoading(fonts));
    // Difficulties run from 0 to Palette::Count - 1, so a further palette gets its two screens
    // here without another edit.
    for (int d = 0; d < Palette::Count; ++d) {
        registry.RegisterTemplate(LoadingKey(d), FlowScreens::Loading(d, fonts));
        registry.RegisterTemplate(StoryKey(d), FlowScreens::Story(d, fonts));
    }
}

void FlowContent::RegisterScenes(Engine::SceneManager& scenes, Engine::FontLibrary& fonts) {
    // The builders hold the font library by reference, as they run after this function has
    // returned.
    scenes.Register(Vellmar::SceneLoader::initScene, [&fonts] { BootScene::Build(fonts); });
    scenes.Register(Vellmar::SceneLoader::titleScene, [&fonts] { TitleScene::Build(fonts); });
}

const char* FlowContent::FirstScene() { return Vellmar::SceneLoader::initScene; }

} // namespace Content

#pragma once

#include "engine/assets/AssetReference.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AssetRegistry;
class Template;
} // namespace Engine

namespace Content {

// The pond behind the title screen. The background stays for the whole visit: lily pads that
// drift and turn, and a dragonfly that now and then crosses the water. Each difficulty brings
// its environment: the water of its hour with its own scenery at the edges of the view and
// its creature, swapped when the player looks at another difficulty.
class TitleScenery {
public:
    TitleScenery() = delete;

    static constexpr const char* backgroundKey = "title/background";
    static std::string EnvironmentKey(int difficulty);
    static std::vector<Engine::AssetReference> Environments();

    // Registers the templates once per registry; later calls find them there.
    static void RegisterAssets(Engine::AssetRegistry& registry);

    static std::shared_ptr<Engine::Template> Background();
    static std::shared_ptr<Engine::Template> Environment(int difficulty);
};

} // namespace Content

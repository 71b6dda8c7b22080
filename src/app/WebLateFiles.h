#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

namespace Engine {
class AssetRegistry;
}

// The sound files a web page does not bring with the program (music, pond backgrounds): the
// page fetches each when the game first asks for it, and the loads that asked wait until it
// is in the program's file system instead of failing.
class WebLateFiles {
public:
    WebLateFiles() = delete;

    // Makes every clip the data folder lacks but the site offers wait for its download.
    static void Register(Engine::AssetRegistry& registry, const std::string& dataRoot);
    // Between frames: hands what arrived (or could not be fetched) to the registry.
    static void Collect(Engine::AssetRegistry& registry, const std::string& dataRoot);
};

#endif

#pragma once

#include "engine/platform/ResourceLocator.h"

#include <string>
#include <vector>

// Where the game's read-only data lives on this device, found at run time: the folder named by
// BRENVIK_DATA, else share/brenvik beside the installed program's folder, else the build
// tree's data folder for a program run from its bin folder.
class GameData {
public:
    GameData() = delete;

    static constexpr const char* environmentVariable = "BRENVIK_DATA";
    // Levels are numbered by their global index: five difficulties of twelve.
    static constexpr int levelCount = 60;

    // executableFolder as the device gives it; overrideFolder the variable's value (empty: unset).
    static Engine::ResourceLocator::Request Request(const std::string& executableFolder, const std::string& overrideFolder);
    // Found and complete, or the message for the person at the terminal.
    static Engine::ResourceLocator::Result Locate(const std::string& executableFolder, const std::string& overrideFolder);
    // What a game without it still runs without, though it would be silent.
    static std::vector<std::string> Audio();
};

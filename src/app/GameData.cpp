/*
 * Describes to the resource locator where the data may lie and which files a folder must hold to
 * count as complete. Locate is Request followed by the search.
 */
#include "app/GameData.h"

#include <cstdio>

namespace {

std::string LevelFile(int index) {
    char name[32];
    // Two digits with a leading zero: index 7 gives levels/level07.json, and the last index, 59,
    // level59.json.
    std::snprintf(name, sizeof name, "levels/level%02d.json", index);
    return name;
}

} // namespace

Engine::ResourceLocator::Request GameData::Request(const std::string& executableFolder, const std::string& overrideFolder) {
    Engine::ResourceLocator::Request request;
    request.overrideFolder = overrideFolder;
    request.overrideName = environmentVariable;
    request.executableFolder = executableFolder;
    request.relativeFolders = {"../share/brenvik", "../data"};
    request.required = {"Translations/keys", "Translations/English", "pages/English/privacy.txt"};
    // Every level file is required, so a folder lacking one level does not pass as complete.
    for (int index = 0; index < levelCount; ++index) {
        request.required.push_back(LevelFile(index));
    }
    return request;
}

Engine::ResourceLocator::Result GameData::Locate(const std::string& executableFolder, const std::string& overrideFolder) {
    return Engine::ResourceLocator::Find(Request(executableFolder, overrideFolder));
}

std::vector<std::string> GameData::Audio() { return {"audio/music/menu.ogg", "audio/sounds/button.ogg"}; }

#include "app/GameData.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

namespace {

// The list a data folder must hold matches what the repository ships, so a renamed or
// dropped file fails here rather than on a player's machine.
TEST(GameData, TheSourceDataHoldsEveryRequiredEntry) {
    const Engine::ResourceLocator::Request request = GameData::Request("/nowhere/bin/", "");
    EXPECT_EQ(Engine::ResourceLocator::Missing(BRENVIK_DATA_DIR, request.required), std::vector<std::string>{});
    EXPECT_EQ(request.required.size(), 3u + GameData::levelCount);
}

TEST(GameData, AnInstalledGameFindsItsShareFolderAndTheBuildTreeItsData) {
    struct Case {
        const char* program; // the program's folder, below the temporary folder
        const char* data;    // where the data is laid out
    };
    const Case cases[] = {
        {"usr/games", "usr/share/brenvik"},
        {"opt/moved/bin", "opt/moved/share/brenvik"},
        {"build/bin", "build/data"},
    };
    for (const Case& c : cases) {
        const TestSupport::TempFolder folder;
        const std::filesystem::path root = folder.Path();
        std::filesystem::create_directories(root / c.program);
        for (const std::string& entry : GameData::Request("", "").required) {
            const std::filesystem::path file = root / c.data / entry;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "x";
        }
        const Engine::ResourceLocator::Result result = GameData::Locate((root / c.program).string() + "/", "");
        EXPECT_TRUE(result.ok) << c.program << ": " << result.error;
        EXPECT_EQ(result.folder, (root / c.data).string()) << c.program;
    }
}

TEST(GameData, TheMessageNamesTheVariableThatPointsElsewhere) {
    const Engine::ResourceLocator::Result result = GameData::Locate("/nowhere/bin/", "/nowhere/else");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("/nowhere/else"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(GameData::environmentVariable), std::string::npos) << result.error;
}

} // namespace

/*
 * Checks how the level catalogue turns an index and a set of texts into a playable level or a
 * refusal. Texts come in directly or are read from numbered resource files; the loader then takes
 * the one chosen by the game manager's static level and parses and checks it. A refusal gives no
 * level, an error line in the log and a call to a static callback with the reason. The log sink,
 * the resource roots, the callback and the level index are shared by the whole process, so tests
 * set them before use and put back those that would point at their own locals or files.
 */
#include "brenvik/game/LevelLoader.h"
#include "brenvik/levelio/LevelJson.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/GameObject.h"
#include "vellmar/state/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Brenvik::LevelLoader;

// Holds one valid level as text and collects the error lines logged during a test.
class LevelLoaderTest : public ::testing::Test {
protected:
    LevelLoaderTest() {
        Brenvik::LevelData level;
        // An unusual number, so a test can tell that this very text was loaded and not a default
        // record.
        level.LevelId = 41;
        level.Finish = {1, 0};
        level.Pawns = {{{0, 0}, Brenvik::PawnType::Dragonfly}, {{1, 0}, Brenvik::PawnType::Normal}};
        good = Brenvik::LevelJson::Write(level);
        // The sink captures this fixture, so the destructor has to remove it before the vector is
        // gone.
        Engine::Log::SetSink([this](Engine::Log::Level l, std::string_view line) {
            if (l == Engine::Log::Level::Error) {
                errors.emplace_back(line);
            }
        });
    }
    ~LevelLoaderTest() override { Engine::Log::SetSink({}); }

    // Declared first, so it exists before the other members and is destroyed after them.
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    std::string good;
    std::vector<std::string> errors;
};

TEST_F(LevelLoaderTest, TheCurrentLevelIndexPicksTheTextAndOtherIndicesGiveNoRecord) {
    auto& loader = Engine::GameObject::Create("Levels").AddComponent<LevelLoader>(
        std::vector<LevelLoader::LevelText>{{"level00.json", "{}"}, {"level01.json", good}});
    EXPECT_EQ(loader.LevelCount(), 2);
    struct Case {
        int level;
        bool loads;
        const char* named; // what the error line names
    };
    // Index 1 is the only valid text. Index 0 exists but holds an empty object, so the error names
    // its file; 2 is one past the end and -1 is below the start, so those errors can only name the
    // index.
    const Case cases[] = {{1, true, ""}, {0, false, "level00.json"}, {2, false, "2"}, {-1, false, "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Cleared for each case, so the count of exactly one error belongs to that case alone.
        errors.clear();
        Vellmar::GameManager::level = c.level;
        const auto level = loader.LoadLevel();
        EXPECT_EQ(level.has_value(), c.loads);
        if (c.loads) {
            EXPECT_EQ(level->LevelId, 41);
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        }
    }
}

TEST_F(LevelLoaderTest, ANewerCatalogueDestroysTheOlderOnesObject) {
    auto& first = Engine::GameObject::Create("Levels").AddComponent<LevelLoader>();
    auto& second = Engine::GameObject::Create("Levels 2").AddComponent<LevelLoader>();
    EXPECT_EQ(LevelLoader::Instance(), &second);
    // The older object counts as destroyed at once, without a frame being run.
    EXPECT_TRUE(first.GameObject().IsDestroyed());
}

TEST_F(LevelLoaderTest, ResourceTextsKeepTheirIndicesWhenOneIsMissing) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "brenvik-level-loader-test";
    std::filesystem::create_directories(root / "levels");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(root / "levels" / "level00.json") << good;
    std::ofstream(root / "levels" / "level02.json") << good;
    // Saved and put back right after reading, because the roots are static and would otherwise
    // affect later tests.
    const std::vector<std::string> roots = Engine::TextResources::Roots();
    Engine::TextResources::SetRoots({root.string()});
    const auto levels = LevelLoader::FromResources("levels/level", 3);
    Engine::TextResources::SetRoots(roots);
    // Removed before the checks, so a failing one leaves no files behind.
    std::filesystem::remove_all(root);

    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].text, good);
    // The missing file keeps its slot with an empty text. If it were dropped, level02 would move
    // to index 1 and players would get the wrong level.
    EXPECT_TRUE(levels[1].text.empty());
    EXPECT_EQ(levels[2].name, "levels/level02.json");
    EXPECT_EQ(levels[2].text, good);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level01.json"), std::string::npos);
}

// A level of the dragonfly at (0, 0) and the given pawns, with the finish at `finish`.
std::string LevelText(std::vector<Brenvik::PawnData> pawns, Brenvik::GridCoord finish) {
    Brenvik::LevelData level;
    level.Finish = finish;
    // The dragonfly comes first and the given pawns follow, so callers list only the others.
    level.Pawns = {{{0, 0}, Brenvik::PawnType::Dragonfly}};
    level.Pawns.insert(level.Pawns.end(), pawns.begin(), pawns.end());
    return Brenvik::LevelJson::Write(level);
}

// A level the game cannot play is refused through one path, whatever the reason, so the game
// can tell the player; a file over a level's size is not even read. What brenvik-levels check
// fails in a level that reads is refused in the same words.
TEST_F(LevelLoaderTest, EveryRefusalIsToldWithItsReason) {
    using Brenvik::PawnType;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "brenvik-level-refusal-test";
    std::filesystem::create_directories(root / "levels");
    // Valid JSON followed by padding, so only its size can be the reason for refusal: it is over
    // the limit by exactly the length of the good text.
    std::ofstream(root / "levels" / "level00.json") << good << std::string(Brenvik::LevelJson::maxTextBytes, ' ');
    std::ofstream(root / "levels" / "level01.json") << "{\"LevelId\": 3";
    // The remaining files are well-formed and each breaks one rule of play. Here the finish is (0,
    // 0), where LevelText puts the dragonfly.
    std::ofstream(root / "levels" / "level02.json") << LevelText({{{1, 0}, PawnType::Normal}}, {0, 0});
    std::ofstream(root / "levels" / "level03.json") << LevelText({{{1, 0}, PawnType::Enemy}, {{2, 0}, PawnType::Normal}}, {2, 0});
    std::ofstream(root / "levels" / "level04.json")
        << LevelText({{{1, 0}, PawnType::Chain}, {{-1, 0}, PawnType::Chain}, {{0, 1}, PawnType::Normal}}, {0, 1});
    // The pad at (0, 0) touches both links, one on each side, which the reason below spells out.
    std::ofstream(root / "levels" / "level05.json")
        << LevelText({{{-1, 0}, PawnType::Link}, {{1, 0}, PawnType::Link}, {{2, 0}, PawnType::Normal}}, {2, 0});
    const std::vector<std::string> roots = Engine::TextResources::Roots();
    Engine::TextResources::SetRoots({root.string()});
    auto levels = LevelLoader::FromResources("levels/level", 6);
    Engine::TextResources::SetRoots(roots);
    std::filesystem::remove_all(root);
    ASSERT_EQ(levels.size(), 6u);
    // The text is empty, yet the refusal below still gives its size, so the reason is kept with
    // the entry and not worked out from the text later.
    EXPECT_TRUE(levels[0].text.empty()) << "not read";

    LevelLoader& loader = Engine::GameObject::Create("Levels").AddComponent<LevelLoader>(std::move(levels));
    std::vector<std::string> told;
    // Captures the local vector by reference, so the static callback is cleared again at the end
    // of the test.
    LevelLoader::levelRefused = [&told](const std::string& reason) { told.push_back(reason); };
    // The reasons are compared as whole strings, so changing the wording in the loader means
    // changing it here too. Index 6 equals the number of levels and is therefore the first one out
    // of range.
    const struct {
        int level;
        std::string reason;
    } cases[] = {
        {0, "levels/level00.json: the text is " + std::to_string(good.size() + Brenvik::LevelJson::maxTextBytes) +
                " bytes; a level is at most 65536"},
        {1, "levels/level01.json: the text is not valid JSON"},
        {2, "levels/level02.json: the dragonfly starts on the finish"},
        {3, "levels/level03.json: the dragonfly starts next to an enemy"},
        {4, "levels/level04.json: the pad at (0, 0) sits in a pocket of chained pads"},
        {5, "levels/level05.json: the pad at (0, 0) is in the rings of the links at (-1, 0) and (1, 0)"},
        {6, "LevelLoader: no level 6 among 6"},
    };
    for (const auto& c : cases) {
        told.clear();
        Vellmar::GameManager::level = c.level;
        EXPECT_FALSE(loader.LoadLevel().has_value()) << c.level;
        // Requires exactly one call for each refusal, so neither silence nor a repeated message
        // passes.
        EXPECT_EQ(told, std::vector<std::string>{c.reason}) << c.level;
    }
    LevelLoader::levelRefused = {};
    Vellmar::GameManager::Reset();
}

} // namespace

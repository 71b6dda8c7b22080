/*
 * Plays the puzzle scene on the headless stage and checks what a player would see: the built
 * board, the drawn frame, the mapping between tiles and screen points, and the state the game
 * reports after a move. Most tests open a level or a staged hexagon on a PondStage, run a fixed
 * number of frames and then read the board, the image or the content registry. The last one needs
 * no stage and checks only what opening a level does to the game's global state.
 */
#include "PondStage.h"

#include "brenvik/board/Pawn.h"
#include "brenvik/rules/HexBoard.h"
#include "engine/core/Log.h"
#include "engine/render/SceneCamera.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Brenvik::GridCoord;
using Brenvik::PawnType;

// A hexagon of the given radius round the origin, plain pads unless named.
Brenvik::LevelData Hexagon(int radius, GridCoord finish, const std::vector<std::pair<GridCoord, PawnType>>& kinds) {
    // The tiles come from the radius, so a kind named outside it has no effect. The inner loop
    // does not stop at a match, so the last kind given for a tile wins.
    Brenvik::LevelData level;
    level.Finish = finish;
    for (const GridCoord tile : Brenvik::HexBoard::Tiles(radius)) {
        PawnType type = PawnType::Normal;
        for (const auto& [at, kind] : kinds) {
            if (at == tile) {
                type = kind;
            }
        }
        level.Pawns.push_back({tile, type});
    }
    return level;
}

// Collects the error lines logged during its lifetime. The sink holds a pointer to this object, so
// the destructor must remove it before the lines go away.
class ErrorLines {
public:
    ErrorLines() {
        Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            if (level == Engine::Log::Level::Error) {
                lines.emplace_back(line);
            }
        });
    }
    ~ErrorLines() { Engine::Log::SetSink(nullptr); }
    std::vector<std::string> lines;
};

TEST(PuzzleScene, BuildsHeadlessForALevelOfEachDifficultyWithoutErrors) {
    // Twelve levels make a difficulty, so these steps of twelve give one level of each: 3 / 12 is
    // 0 and 51 / 12 is 4.
    for (const int level : {3, 15, 27, 39, 51}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Created before the stage so that errors logged while the stage is being set up are
        // caught too.
        ErrorLines errors;
        PondTest::PondStage stage(960, 540);
        ASSERT_TRUE(stage.HasVideo());
        ASSERT_TRUE(stage.Open(level));
        stage.Frames(20);
        stage.Keep(stage.Frame(), "level" + std::to_string(level));
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        // File names carry two digits, so level 3 is read from levels/level03.json.
        const auto text = Engine::TextResources::Load("levels/level" + std::string(level < 10 ? "0" : "") + std::to_string(level) + ".json");
        ASSERT_TRUE(text);
        const auto read = Brenvik::LevelJson::Read(*text, "level");
        ASSERT_TRUE(read.level);
        EXPECT_EQ(stage.Board().Tiles().Size(), read.level->Pawns.size());
        // The loader got every template it asked for, the meta-ball camera included.
        Engine::GameObject* metaBalls = Engine::GameObject::Find("MetaBallCamera");
        ASSERT_NE(metaBalls, nullptr);
        // This camera must draw into a texture.
        EXPECT_NE(metaBalls->GetComponentInChildren<Engine::SceneCamera>()->Camera().targetTexture, nullptr);
        EXPECT_EQ(Content::ContentRegistry::PuzzleState(), std::optional<std::string>("playing"));
    }
}

TEST(PuzzleScene, AHeadlessFrameShowsPadsOnTheWater) {
    PondTest::PondStage stage(960, 540);
    ASSERT_TRUE(stage.HasVideo());
    ASSERT_TRUE(stage.Open(5));
    stage.Frames(30);
    const Engine::Image frame = stage.Frame();
    stage.Keep(frame, "level5");
    std::set<std::uint32_t> colours;
    // Every third pixel in both directions gives 320 x 180 = 57600 samples, and packing the three
    // colour bytes into one number lets the set count distinct colours.
    for (int y = 0; y < frame.Height(); y += 3) {
        for (int x = 0; x < frame.Width(); x += 3) {
            const Engine::Color c = frame.At(x, y);
            colours.insert(static_cast<std::uint32_t>(Engine::Color::ToByte(c.r)) << 16 | Engine::Color::ToByte(c.g) << 8 |
                           Engine::Color::ToByte(c.b));
        }
    }
    EXPECT_GT(colours.size(), 2000u) << "a flat or empty frame";
    // Plain pads are green; the water far from the board is teal (more blue than red).
    int greenPads = 0;
    int plainPads = 0;
    for (const auto& [coord, pawn] : stage.Board().ShownPawns()) {
        // The finish is left out because only ordinary pads are being judged, and a coordinate may
        // have no pawn to show.
        if (!pawn || pawn->Type() != PawnType::Normal || coord == stage.Board().FinishPos()) {
            continue;
        }
        ++plainPads;
        const Engine::Vector2 at = stage.ScreenOf(coord) + Engine::Vector2{6.0f, 6.0f};
        const Engine::Color c = frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
        greenPads += c.g > c.r + 0.1f && c.g > c.b + 0.1f ? 1 : 0;
    }
    // Without this the share below would pass with no pads at all, as 0 >= 0.
    ASSERT_GT(plainPads, 0);
    // At least eight in ten must be green, written with integers: of 10 pads, 8 are enough and 7
    // are not.
    EXPECT_GE(greenPads * 10, plainPads * 8) << greenPads << " of " << plainPads;
    const Engine::Color water = frame.At(8, frame.Height() / 2);
    EXPECT_GT(water.b, water.r);
    EXPECT_GT(water.g, water.r);
}

TEST(PuzzleScene, TheMetaBallsAreDrawnOnlyOnFramesTheWaterTakesThemIn) {
    PondTest::PondStage stage(960, 540);
    ASSERT_TRUE(stage.HasVideo());
    ASSERT_TRUE(stage.Open(5));
    // The stage normally draws a frame only when asked; here drawing has to happen on every frame,
    // as in a visible game.
    stage.render->rasteriseEveryFrame = true;
    const auto cameraOf = [](const char* name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponentInChildren<Engine::SceneCamera>(true) : nullptr;
    };
    Engine::SceneCamera* metaBalls = cameraOf("MetaBallCamera");
    Engine::SceneCamera* waterCache = cameraOf("WaterCacheCamera");
    ASSERT_TRUE(metaBalls && waterCache);
    int drawn = 0;
    for (int frame = 0; frame < 120; ++frame) {
        stage.Frames(1);
        // The two cameras must switch on and off on the same frames. The count below then makes
        // sure that they do switch, since two cameras that were always on would pass this check as
        // well.
        EXPECT_EQ(metaBalls->Enabled(), waterCache->Enabled()) << "frame " << frame;
        drawn += metaBalls->Enabled() ? 1 : 0;
    }
    EXPECT_GE(drawn, 6) << "the cache redraws a few times a second, the blobs with it";
    EXPECT_LE(drawn, 12);
}

// The script's tile points land on their own tile when the controller reads them back.
TEST(PuzzleScene, ScriptTilePointsAreWhereThePointerFindsThatTile) {
    // A wide and a tall window, so that the mapping is tested with both shapes of view.
    for (const auto& [width, height] : {std::pair{960, 540}, std::pair{400, 720}}) {
        PondTest::PondStage stage(width, height);
        ASSERT_TRUE(stage.Open(33));
        stage.Frames(10);
        stage.Keep(stage.Frame(), "level33-" + std::to_string(width) + "x" + std::to_string(height));
        const Brenvik::BrenvikMaster& master = *Brenvik::BrenvikMaster::Instance();
        for (const auto& [coord, tile] : stage.Board().Tiles()) {
            const Engine::Vector2 screen = stage.ScreenOf(coord);
            EXPECT_GT(screen.x, 0.0f);
            EXPECT_LT(screen.x, static_cast<float>(width));
            // A round trip: the tile goes to a screen point, the master turns that into a world
            // point, and the grid must give the same tile back.
            EXPECT_EQ(Brenvik::Board::WorldToGrid(master.PointerToWorld(screen)), coord) << width << "x" << height;
        }
    }
    // The stages were destroyed at the end of each pass, so the registry has to answer with
    // nothing instead of the last board.
    EXPECT_FALSE(Content::ContentRegistry::TileToScreen(0, 0)) << "no board, no tile";
    EXPECT_FALSE(Content::ContentRegistry::PuzzleState());
}

// One move round the origin turns the ring a place; the stage plays it with the pointer.
struct MoveCase {
    // Also names the test and the kept pictures, so it must be unique and made of characters that
    // GoogleTest accepts in a test name.
    const char* name;
    std::vector<std::pair<GridCoord, PawnType>> kinds;
    GridCoord finish;
    // Positive is clockwise on screen, as in DragAround.
    float degrees;
    // The state expected once the move is committed.
    const char* after;
    // Sets the difficulty as level / 12, so 13 gives 1, 38 gives 3 and 50 gives 4.
    int level = 13;
};

// Each case is a test of its own, so a parallel run can spread them.
class ScriptState : public testing::TestWithParam<MoveCase> {};

// Selects the origin, makes a short drag that is let go, then a longer one that commits.
// DragAround moves in steps of 1.5 degrees, so for a case of 40 degrees the first drag asks for 22
// and reaches 21, while the second reaches 39.
TEST_P(ScriptState, FollowsTheGameThroughAMove) {
    const MoveCase& c = GetParam();
    PondTest::PondStage stage(960, 540);
    ASSERT_TRUE(stage.Open(c.level, Hexagon(2, c.finish, c.kinds)));
    stage.Frames(10);
    EXPECT_EQ(Content::ContentRegistry::PuzzleState(), std::optional<std::string>("playing"));
    stage.Tap({0, 0});
    stage.Frames(5);
    stage.Keep(stage.Frame(), std::string(c.name) + "-selected");
    stage.DragAround({0, 0}, c.degrees * 0.55f);
    stage.Frames(1);
    stage.Keep(stage.Frame(), std::string(c.name) + "-middrag");
    EXPECT_EQ(Content::ContentRegistry::PuzzleState(), std::optional<std::string>("playing")) << "a preview decides nothing";
    stage.Release(stage.ScreenOf({0, 0}));
    // Gives the released preview time to settle before the second drag starts.
    stage.Frames(60);
    stage.DragAround({0, 0}, c.degrees);
    stage.Frames(3);
    stage.Keep(stage.Frame(), std::string(c.name) + "-midmove");
    // The outcome is read while the pointer is still down, so it must not wait for the release.
    EXPECT_EQ(Content::ContentRegistry::PuzzleState(), std::optional<std::string>(c.after));
    stage.Release(stage.ScreenOf({0, 0}));
    stage.Frames(55);
    stage.Keep(stage.Frame(), std::string(c.name) + "-after");
    stage.Frames(90);
    stage.Keep(stage.Frame(), std::string(c.name) + "-later");
}

// A negative drag carries the pawn at (1, -1) to (1, 0). In the victory case that is the finish;
// in the catch case it puts the enemy next to the dragonfly at (2, 0). A positive drag takes it to
// (0, -1), away from both.
INSTANTIATE_TEST_SUITE_P(PuzzleScene, ScriptState,
    testing::Values(
        MoveCase{"catch", {{{2, 0}, PawnType::Dragonfly}, {{1, -1}, PawnType::Enemy}}, {-2, 0}, -40.0f, "lost"},
        MoveCase{"victory", {{{1, -1}, PawnType::Dragonfly}}, {1, 0}, -40.0f, "won"},
        // The enemy swings away from the dragonfly's side: play goes on.
        MoveCase{"escape", {{{2, 0}, PawnType::Dragonfly}, {{1, -1}, PawnType::Enemy}}, {-2, 0}, 40.0f, "playing"},
        // A dusk heron catches where it stands; a night nest turns its new neighbours.
        MoveCase{"heron", {{{2, 0}, PawnType::Dragonfly}, {{1, -1}, PawnType::Enemy}}, {-2, 0}, -40.0f, "lost", 38},
        MoveCase{"nest", {{{-2, 2}, PawnType::Dragonfly}, {{2, 0}, PawnType::Nest}, {{2, -2}, PawnType::Lock}}, {-2, 0}, 40.0f, "playing", 50}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A locked pad shows its stone once the pad is gone, and a dusk heron wades where its pad was;
// a plain pad shows neither.
TEST(PuzzleScene, WhatShowsBeneathAHiddenPadFollowsThePawnsKind) {
    PondTest::PondStage stage(960, 540);
    // Level 40 has difficulty 40 / 12 = 3, the same as the heron case above.
    ASSERT_TRUE(stage.Open(40, Hexagon(2, {-2, 0}, {{{2, 0}, PawnType::Dragonfly}, {{-1, 0}, PawnType::Lock}, {{0, -2}, PawnType::Enemy}})));
    stage.Frames(5);
    stage.Keep(stage.Frame(), "beneath");
    auto shows = [&](GridCoord c, const char* part) {
        // The coordinate must hold a shown pawn, since the result of Find is used directly. A part
        // that does not exist counts as not showing.
        const Engine::Transform* found = stage.Board().ShownPawns().Find(c)->Get()->Transform().Find(part);
        return found != nullptr && found->GameObject().ActiveInHierarchy();
    };
    struct Expect {
        GridCoord at;
        bool pad;
        bool lock;
        bool wade;
    };
    // Exactly one of the three parts is expected at each place, so a part left on by mistake fails
    // as surely as one that is missing.
    for (const Expect& e : {Expect{{-1, 0}, false, true, false}, Expect{{0, -2}, false, false, true}, Expect{{1, 1}, true, false, false}}) {
        EXPECT_EQ(shows(e.at, "LillyPad"), e.pad) << e.at.x << "," << e.at.y;
        EXPECT_EQ(shows(e.at, "LockLook"), e.lock) << e.at.x << "," << e.at.y;
        EXPECT_EQ(shows(e.at, "WadeLook"), e.wade) << e.at.x << "," << e.at.y;
    }
}

TEST(PuzzleScene, StartingStraightIntoALevelSetsItsDifficultyAndASaveSlot) {
    const std::string folder = ::testing::TempDir() + "/content-open-level";
    // The folder may remain from an earlier run, so it is emptied before the game's data is
    // pointed at it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Files::SetDataFolder(folder);
    struct Case {
        int level;
        int difficulty;
    };
    // The values sit on the edges of the twelves: 11 / 12 is still 0, 12 / 12 is 1, 47 / 12 is 3
    // and 59 / 12 is 4.
    for (const Case c : {Case{0, 0}, Case{11, 0}, Case{12, 1}, Case{47, 3}, Case{59, 4}}) {
        // Clears the slot as well, so that each case shows OpenLevel choosing slot 0 by itself.
        Vellmar::GameManager::Reset();
        EXPECT_EQ(Content::ContentRegistry::OpenLevel(c.level), "Brenvik");
        EXPECT_EQ(Vellmar::GameManager::level, c.level);
        EXPECT_EQ(Vellmar::GameManager::difficulty, c.difficulty);
        EXPECT_EQ(Vellmar::GameManager::CurrentSaveSlot(), 0);
    }
    // A slot already chosen is kept.
    Vellmar::GameManager::SetCurrentSaveSlot(2);
    // No reset comes before this call, so the slot set above is still in place when the level
    // opens.
    Content::ContentRegistry::OpenLevel(20);
    EXPECT_EQ(Vellmar::GameManager::CurrentSaveSlot(), 2);
    // The game manager's state is static and would otherwise carry slot 2 and level 20 into later
    // tests.
    Vellmar::GameManager::Reset();
}

} // namespace

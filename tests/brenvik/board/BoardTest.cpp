/*
 * Builds small hexagonal boards through PuzzleScene and checks what the board does with them:
 * building tiles and pawns from a level, accepting or refusing a chosen centre, moving pawns, and
 * finding the enemy that catches the dragonfly. Choices go in through Select as world points and
 * turns through Rotate on the master, while results are read back from the board's tables, the
 * tiles and the pawns' transforms. The tables change as soon as a move is made, but the transforms
 * follow over the next frames, so tests of positions run the scene on. The selected tile is static
 * state of Tile.
 */
#include "brenvik/game/PuzzleScene.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace PuzzleTest;
using Brenvik::Board;
using Brenvik::Tile;

// A radius-2 board of 19 tiles with its finish at (2, -2). As emplace leaves an existing key
// alone, a kind the caller gives for (-2, 0) wins over the dragonfly put there by default.
Brenvik::LevelData PlainLevel(std::map<std::pair<int, int>, PawnType> kinds = {}) {
    kinds.emplace(std::pair{-2, 0}, PawnType::Dragonfly);
    return HexLevel(2, {2, -2}, kinds);
}

bool AnyHighlighted(const PuzzleScene& scene) {
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        if (pawn->IsHighlighted()) {
            return true;
        }
    }
    return false;
}

// Walks the tile table, the pawn table and the level's list side by side, so a table that held the
// right entries in another order would fail too.
TEST(BoardBuild, TilesAndPawnsFollowTheLevelInOrderWithNamedTilesAndTheFinish) {
    PuzzleScene scene{PlainLevel({{{1, -1}, PawnType::Chain}})};
    scene.Load();
    ASSERT_EQ(scene.board->Tiles().Size(), scene.level.Pawns.size());
    std::size_t i = 0;
    for (const auto& [coord, tile] : scene.board->Tiles()) {
        EXPECT_EQ(coord, scene.level.Pawns[i].GridPosition);
        EXPECT_EQ(scene.board->ShownPawns().begin()[static_cast<std::ptrdiff_t>(i)].first, coord);
        EXPECT_EQ(tile->Transform().Position(), Board::GridToWorld(coord));
        ++i;
    }
    EXPECT_EQ(scene.TileAt({1, -1})->GameObject().Name(), "Chain (1, -1)");
    EXPECT_EQ(scene.TileAt({-2, 0})->GameObject().Name(), "Dragonfly (-2, 0)");
    Tile* finish = scene.TileAt({2, -2});
    EXPECT_TRUE(finish->IsFinish());
    EXPECT_EQ(finish->Color(), testColors.finish);
    EXPECT_TRUE(finish->GameObject().Transform().Find("Fill")->GameObject().ActiveSelf());
    EXPECT_FALSE(scene.TileAt(origin)->GameObject().Transform().Find("Fill")->GameObject().ActiveSelf());
    EXPECT_EQ(scene.board->PlayerPos(), Board::GridToWorld(GridCoord{-2, 0}));
}

TEST(BoardBuild, ALevelWithoutADragonflyGetsOneAtTheOriginFacingTheDefaultWay) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {})};
    scene.Load();
    // The pad listed at the origin is gone from the table at once and from the scene by the
    // end of the frame.
    EXPECT_EQ(scene.PawnAt(origin)->Type(), PawnType::Dragonfly);
    // The replaced pad leaves the scene at the end of a frame, so the count of pawn components
    // below matches the level only once this frame has run.
    scene.runtime.RunFrame();
    Brenvik::Pawn* dragonfly = scene.PawnAt(origin);
    ASSERT_NE(dragonfly, nullptr);
    EXPECT_EQ(dragonfly->Type(), PawnType::Dragonfly);
    EXPECT_EQ(dragonfly->Transform().Rotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(scene.board->ShownPawns().Size(), scene.level.Pawns.size());
    EXPECT_EQ(scene.board->PlayerPos(), Board::GridToWorld(origin));
    EXPECT_EQ(scene.master->GameObject().GetComponentsInChildren<Brenvik::Pawn>().size(), scene.level.Pawns.size());
}

TEST(BoardBuild, ALevelNeedingAMissingPawnTemplateBuildsNothingAndSaysWhy) {
    PuzzleScene scene{PlainLevel({{{1, 1}, PawnType::Nest}})};
    std::vector<std::string> errors;
    Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view line) {
        if (level == Engine::Log::Level::Error) {
            errors.emplace_back(line);
        }
    });
    const auto level = Brenvik::LevelLoader::Instance()->LoadLevel();
    ASSERT_TRUE(level.has_value());
    // Templates are given for the normal pad and the dragonfly alone, so the nest at (1, 1) has
    // none. The tables must stay empty although the other pawns could have been made, and one
    // error must name the nest.
    scene.board->SetPieces({&scene.tile, {&scene.normal, &scene.dragonfly}, nullptr, nullptr});
    scene.board->BuildLevel(*level);
    Engine::Log::SetSink({});
    EXPECT_TRUE(scene.board->Tiles().Empty());
    EXPECT_TRUE(scene.board->ShownPawns().Empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nest (1, 1)"), std::string::npos) << errors[0];
}

TEST(BoardSelection, RefusedCentresFlashClearTheSelectionAndTheHighlights) {
    struct Case {
        const char* name;
        GridCoord chosen;
        bool flashes;
    };
    const Case cases[] = {
        {"edge tile with four neighbours", {2, 0}, true},
        {"lock pawn with a full ring", {0, 1}, true},
        {"point outside the board", {5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleScene scene{PlainLevel({{{0, 1}, PawnType::Lock}})};
        scene.Load();
        // A valid choice first, so that there is a selection and a highlight for the refusal to
        // clear; without it the checks below would pass on an untouched board.
        ASSERT_TRUE(scene.Select(Board::GridToWorld(GridCoord{0, -1})));
        ASSERT_TRUE(AnyHighlighted(scene));

        EXPECT_FALSE(scene.Select(Board::GridToWorld(c.chosen)));
        EXPECT_EQ(Tile::Selected(), nullptr);
        EXPECT_FALSE(AnyHighlighted(scene));
        // There is no tile at (5, 5), so for that case the colour and the flash are not looked at.
        if (Tile* tile = scene.TileAt(c.chosen)) {
            EXPECT_EQ(tile->IsFlashingRed(), c.flashes);
            EXPECT_EQ(tile->Color(), testColors.blocked);
        }
        EXPECT_FALSE(scene.master->Rotate(true)) << "nothing selected, nothing to turn";
    }
}

// A refusal says why and shakes the tile chosen, so the display can explain it.
TEST(BoardSelection, RefusalsSayWhyAndShakeTheChosenTile) {
    const struct {
        const char* name;
        GridCoord chosen;
        Board::Refusal why;
    } cases[] = {
        {"edge tile with four neighbours", {2, 0}, Board::Refusal::NoRing},
        {"lock pawn with a full ring", {0, 1}, Board::Refusal::Locked},
        {"a link in the ring", origin, Board::Refusal::Linked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The link at (1, 0) is on the board in each case and also borders (2, 0) and (0, 1). The
        // cases therefore pin an order as well: a missing ring and a lock are reported ahead of a
        // link.
        PuzzleScene scene{PlainLevel({{{0, 1}, PawnType::Lock}, {{1, 0}, PawnType::Link}})};
        scene.Load();
        std::vector<Board::Refusal> heard;
        const Engine::Subscription listening = scene.board->Refused.AddListener([&](Board::Refusal why) { heard.push_back(why); });
        EXPECT_FALSE(scene.Select(Board::GridToWorld(c.chosen)));
        // Comparing the whole list also catches a refusal that is announced twice.
        EXPECT_EQ(heard, (std::vector<Board::Refusal>{c.why}));
        Tile* tile = scene.TileAt(c.chosen);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->IsShaking());
        const Engine::Vector3 rest = Board::GridToWorld(c.chosen);
        // Runs a little past the end of the shake, so the tile has had a frame to return to its
        // place.
        scene.runtime.RunFor(Tile::shakeSeconds + 0.1);
        EXPECT_FALSE(tile->IsShaking());
        EXPECT_EQ(tile->Transform().LocalPosition().x, rest.x) << "back where it was";
    }
    PuzzleScene scene{PlainLevel({})};
    scene.Load();
    bool heard = false;
    const Engine::Subscription listening = scene.board->Refused.AddListener([&](Board::Refusal) { heard = true; });
    EXPECT_FALSE(scene.Select(Board::GridToWorld(GridCoord{5, 5})));
    EXPECT_FALSE(heard) << "open water chose no tile";
}

// Unlike the other refusals, this one leaves the centre selected. Both links in its ring flash,
// while the pad at (0, 1) in the same ring does not.
TEST(BoardSelection, ALinkInTheRingKeepsTheSelectionAndFlashesTheLinks) {
    PuzzleScene scene{PlainLevel({{{1, 0}, PawnType::Link}, {{-1, 1}, PawnType::Link}, {{1, 1}, PawnType::Nest}})};
    scene.Load();
    const auto before = scene.Snapshot();
    EXPECT_FALSE(scene.Select(Board::GridToWorld(origin)));
    EXPECT_EQ(Tile::Selected(), scene.TileAt(origin));
    EXPECT_TRUE(scene.TileAt({1, 0})->IsFlashingRed());
    EXPECT_TRUE(scene.TileAt({-1, 1})->IsFlashingRed());
    EXPECT_FALSE(scene.TileAt({0, 1})->IsFlashingRed());

    // No move around it, and so no nest acts either.
    EXPECT_FALSE(scene.master->Rotate(true));
    EXPECT_EQ(scene.Snapshot(), before);
    EXPECT_TRUE(scene.board->AllPawnsHaveStopped());
}

TEST(BoardSelection, ChoosingALinkLightsTheRingsOfEveryLinkThatCanTurn) {
    // Links at (-1, 0) and (1, 1) on a radius-3 board; their rings do not touch.
    PuzzleScene scene{HexLevel(3, {3, -3}, {{{-3, 0}, PawnType::Dragonfly}, {{-1, 0}, PawnType::Link}, {{1, 1}, PawnType::Link}})};
    scene.Load();
    ASSERT_TRUE(scene.Select(Board::GridToWorld(GridCoord{-1, 0})));
    int lit = 0;
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        lit += pawn->IsHighlighted() ? 1 : 0;
    }
    // Six neighbours for each of the two links. The links are three steps apart, so no pawn
    // belongs to both rings and none is counted twice.
    EXPECT_EQ(lit, 12);
    EXPECT_FALSE(scene.PawnAt({-1, 0})->IsHighlighted());
    EXPECT_TRUE(scene.PawnAt({2, 1})->IsHighlighted());
}

// The enemy stands at the origin. Choosing (0, -1) beside it makes no sound, choosing the origin
// may make one, and choosing the origin again must add none, so a list holds at most one number.
// Difficulty 0 plays sound 2, difficulty 2 plays sound 3, and the rest are silent.
TEST(BoardSelection, AnEnemyCentreSoundsOnlyWhenNewlyChosenAtStarterAndExpert) {
    struct Case {
        int difficulty;
        std::vector<int> sounds;
    };
    const Case cases[] = {{0, {2}}, {1, {}}, {2, {3}}, {3, {}}, {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        PuzzleScene scene{PlainLevel({{{0, 0}, PawnType::Enemy}}), c.difficulty};
        scene.Load();
        ASSERT_TRUE(scene.Select(Board::GridToWorld(GridCoord{0, -1})));
        ASSERT_TRUE(scene.Select(Board::GridToWorld(origin)));
        ASSERT_TRUE(scene.Select(Board::GridToWorld(origin)));
        EXPECT_EQ(scene.audio.played, c.sounds);
    }
}

TEST(BoardMoves, LocksRideAlongAndTheMapKeepsOnePawnPerTile) {
    PuzzleScene scene{PlainLevel({{{1, 0}, PawnType::Lock}})};
    scene.Load();
    Brenvik::Pawn* lock = scene.PawnAt({1, 0});
    ASSERT_TRUE(scene.Select(Board::GridToWorld(origin)));
    ASSERT_TRUE(scene.master->Rotate(true));
    // Turning with true takes (1, 0) to (1, -1) round the origin. Comparing pointers shows that
    // the same lock moved, not that another pawn of its kind was put there.
    EXPECT_EQ(scene.PawnAt({1, -1}), lock);
    std::vector<int> indices;
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        indices.push_back(pawn->Index());
    }
    // Sorting puts equal indices side by side, where adjacent_find can see them. With no index
    // twice and as many pawns as tiles, the move has neither lost a pawn nor entered one under two
    // tiles.
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end());
    EXPECT_EQ(indices.size(), scene.board->Tiles().Size());
}

// Chain group (0, 0) and (1, 0) on a radius-3 board, chosen at (0, 0).
class ChainMove : public ::testing::Test {
protected:
    ChainMove() {
        scene.Load();
        // The selection is shared by all scenes, so one left behind must not count as the starting
        // point here.
        Tile::ClearSelection();
        // A constructor cannot use ASSERT_TRUE, which returns a value-less result, so a failed
        // choice is reported and the test body still runs.
        EXPECT_TRUE(scene.Select(Board::GridToWorld(origin)));
    }
    PuzzleScene scene{HexLevel(3, {3, -3}, {{{-3, 0}, PawnType::Dragonfly}, {{0, 0}, PawnType::Chain}, {{1, 0}, PawnType::Chain}})};
};

// (0, 1) touches both chain members and goes straight to (1, 1), whereas (-1, 0) touches (0, 0)
// alone and keeps its distance from it on the way.
TEST_F(ChainMove, PawnsBesideBothMembersSlideAndTheOthersSwingRoundTheirPivot) {
    Brenvik::Pawn* sliding = scene.PawnAt({0, 1});   // to (1, 1)
    Brenvik::Pawn* swinging = scene.PawnAt({-1, 0}); // to (-1, 1) round (0, 0)
    ASSERT_TRUE(scene.master->Rotate(true));
    EXPECT_EQ(scene.PawnAt({1, 1}), sliding);
    EXPECT_EQ(scene.PawnAt({-1, 1}), swinging);
    const float radius = Engine::Vector3::Distance(Board::GridToWorld(GridCoord{-1, 0}), Board::GridToWorld(origin));
    scene.runtime.RunFrame();
    // One frame of 1/60 s covers a sixth of what is left.
    const Engine::Vector3 straight =
        Engine::Vector3::Lerp(Board::GridToWorld(GridCoord{0, 1}), Board::GridToWorld(GridCoord{1, 1}), 1.0f / 6.0f);
    EXPECT_LT(Engine::Vector3::Distance(sliding->Transform().Position(), straight), 1e-5f);
    // A straight path between the same two ends would cut inside the circle and bring the pawn
    // closer to the pivot than radius.
    EXPECT_NEAR(Engine::Vector3::Distance(swinging->Transform().Position(), Board::GridToWorld(origin)), radius, 1e-4f);
    scene.RunUntilSettled();
    EXPECT_EQ(sliding->Transform().Position(), Board::GridToWorld(GridCoord{1, 1}));
    EXPECT_EQ(swinging->Transform().Position(), Board::GridToWorld(GridCoord{-1, 1}));
}

TEST_F(ChainMove, APreviewSlidesByTheAngleOverSixtyAndSwingsByTheAngle) {
    Brenvik::Pawn* sliding = scene.PawnAt({0, 1});
    Brenvik::Pawn* swinging = scene.PawnAt({-1, 0});
    const auto before = scene.Snapshot();
    std::vector<GridCoord> pivots;
    // The false asks for the counter-clockwise turn, which goes with the negative angle given to
    // the preview. Plan also fills pivots, which the preview needs beside the planned moves.
    const auto planned = scene.master->Session().GetPuzzle().Plan({origin, false}, pivots);
    ASSERT_TRUE(planned.has_value());
    scene.board->PreviewRotation(-15.0f, *planned, pivots);
    // Counter-clockwise (0, 1) goes to (-1, 1); 15 / 60 of the way.
    const Engine::Vector3 quarter =
        Engine::Vector3::Lerp(Board::GridToWorld(GridCoord{0, 1}), Board::GridToWorld(GridCoord{-1, 1}), 0.25f);
    EXPECT_LT(Engine::Vector3::Distance(sliding->Transform().Position(), quarter), 1e-5f);
    const Engine::Vector3 home = Board::GridToWorld(GridCoord{-1, 0}) - Board::GridToWorld(origin);
    const Engine::Vector3 now = swinging->Transform().Position() - Board::GridToWorld(origin);
    // The factor turns radians into degrees. The arc cosine gives the size of the angle without
    // its sign, so 15 is expected for a preview of -15.
    const float turned = std::acos(Engine::Vector3::Dot(home.Normalized(), now.Normalized())) * 57.29578f;
    EXPECT_NEAR(turned, 15.0f, 1e-2f);
    EXPECT_EQ(scene.Snapshot(), before) << "a preview changes no table";
}

TEST(BoardDefeat, TheCatcherIsTheFirstEnemyInRingOrder) {
    // Around the dragonfly at (0, 0): direction 2 (0, -1) and direction 4 (-1, 1) hold enemies.
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{0, 0}, PawnType::Dragonfly}, {{-1, 1}, PawnType::Enemy}, {{0, -1}, PawnType::Enemy}})};
    scene.Load();
    const Brenvik::PuzzleSession& session = scene.master->Session();
    EXPECT_EQ(session.CurrentStatus(), Brenvik::PuzzleSession::Status::Lost);
    EXPECT_EQ(session.GetPuzzle().Catcher(), (GridCoord{0, -1}));
}

} // namespace

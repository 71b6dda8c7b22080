/*
 * Checks how one board is swapped for another: the order of the sweep, the timing of shrinking and
 * rebuilding, and the direct swap under reduced motion. ShuffleTest loads a 19-tile board; a test
 * then sets GameManager::level to 1, starts the shuffle as a routine on the GameUI and runs frames
 * until the 7-tile board has taken its place. PiecesNow takes a snapshot of whichever board is
 * standing, through handles that can still be asked about once their objects are gone.
 */
#include "brenvik/game/PuzzleScene.h"
#include "vellmar/hud/GameUI.h"
#include "brenvik/game/ShuffleBoard.h"

#include <gtest/gtest.h>

#include <map>

namespace HudTest {
namespace {

using Brenvik::GridCoord;
using Brenvik::PawnType;

// A board of 19 tiles (level 0), then one of 7 (level 1), on the puzzle scene of the puzzle's
// own tests with the display and the shuffle beside it.
class ShuffleTest : public testing::Test {
protected:
    ShuffleTest() {
        const Brenvik::LevelData second = PuzzleTest::HexLevel(1, {1, 0}, {{{0, 0}, PawnType::Dragonfly}});
        // The texts stand in level order, so GameManager::level 1 picks the second one when the
        // shuffle rebuilds.
        Engine::GameObject::Create("Both levels")
            .AddComponent<Brenvik::LevelLoader>(std::vector<Brenvik::LevelLoader::LevelText>{
                {"level 0", Brenvik::LevelJson::Write(scene.level)}, {"level 1", Brenvik::LevelJson::Write(second)}});
        Engine::GameObject& hud = Engine::GameObject::Create("Hud");
        ui = &hud.AddComponent<Vellmar::GameUI>();
        shuffle = &hud.AddComponent<Brenvik::ShuffleBoard>();
        scene.Load();
        scene.runtime.RunFor(1.5);
    }

    // The pawn handle stays empty on a tile without a pawn, so test it before reading through it.
    struct Pieces {
        Engine::Handle<Engine::GameObject> tile;
        Engine::Handle<Engine::GameObject> pawn;
    };
    // Keyed by a plain (x, y) pair, which std::map can order without help from GridCoord.
    std::map<std::pair<int, int>, Pieces> PiecesNow() const {
        std::map<std::pair<int, int>, Pieces> pieces;
        for (const auto& [coord, tile] : scene.board->Tiles()) {
            Pieces entry{&tile->GameObject(), {}};
            if (Brenvik::Pawn* pawn = scene.PawnAt(coord)) {
                entry.pawn = &pawn->GameObject();
            }
            pieces[{coord.x, coord.y}] = entry;
        }
        return pieces;
    }
    // Seconds per frame; five of them make one 0.025 s step of the sweep.
    static constexpr double step = 0.005;

    // Reads x alone, taking the scale as uniform, and needs a handle whose object still exists.
    static float ScaleOf(const Engine::Handle<Engine::GameObject>& object) { return object->Transform().LocalScale().x; }

    // Radius 2 gives 1 + 6 + 12 = 19 tiles, radius 1 gives 1 + 6 = 7. As the first member it is
    // built before the constructor's body, which already creates objects in its runtime.
    PuzzleTest::PuzzleScene scene{PuzzleTest::HexLevel(2, {2, 0}, {{{0, 0}, PawnType::Dragonfly}}), 0};
    Vellmar::GameUI* ui = nullptr;
    Brenvik::ShuffleBoard* shuffle = nullptr;
};

TEST(ShuffleOrder, SweepsByXThenY) {
    PuzzleTest::PuzzleScene scene(PuzzleTest::HexLevel(1, {1, 0}, {{{0, 0}, PawnType::Dragonfly}}));
    scene.Load();
    const std::vector<GridCoord> order = Brenvik::ShuffleBoard::SweepOrder(*scene.board);
    // The corners (-1, -1) and (1, 1) lie outside the hexagon, so the column x = -1 starts at y =
    // 0 and the column x = 1 ends there.
    const std::vector<GridCoord> expected{{-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}};
    EXPECT_EQ(order, expected);
}

TEST_F(ShuffleTest, ShrinksSweepsRebuildsAndGrowsBack) {
    ASSERT_EQ(scene.board->Tiles().Size(), 19u);
    const std::vector<GridCoord> order = Brenvik::ShuffleBoard::SweepOrder(*scene.board);
    const auto before = PiecesNow();
    // The last tile in sweep order: the moment it begins to shrink tells how far the starts are
    // spread.
    const Pieces last = before.at({order.back().x, order.back().y});
    // With a curve that stops at 0.8, the exact scale of one expected at the end cannot come from
    // the curve's last value.
    shuffle->curveIn = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.8f); // ends short of 1
    // Set away from zero so that the resets checked below can be seen.
    ui->secondsPlayed = 12;
    ui->amountOfMoves = 3;

    // Frames of 5 ms, so that every 25 ms step of the sweep lands on a frame.
    dynamic_cast<Engine::FixedStepClock&>(scene.runtime.FrameClock()).SetStep(step);
    Vellmar::GameManager::level = 1;
    const double start = Engine::Time::Now();
    // No frame runs before the next three checks, so the routine has to lock the display and clear
    // both counters as soon as it is started.
    ui->StartRoutine(shuffle->Shuffle());
    EXPECT_FALSE(ui->canInteract);
    EXPECT_EQ(ui->secondsPlayed, 0);
    EXPECT_EQ(ui->amountOfMoves, 0);

    double lastShrinkStarted = -1.0;
    double rebuiltAt = -1.0;
    bool pawnsFollowedTiles = true;
    bool newPieceShownEarly = false;
    // 500 frames of 5 ms are 2.5 s, enough for the sweep, the rebuild and the growing back.
    for (int frame = 0; frame < 500; ++frame) {
        scene.runtime.RunFrame();
        if (rebuiltAt < 0.0 && last.tile && lastShrinkStarted < 0.0 && ScaleOf(last.tile) < 1.0f) {
            lastShrinkStarted = Engine::Time::Now() - start;
        }
        // The tile count dropping to 7 marks the new board. Its scales are read in that very
        // frame, since a piece drawn at full size even once would flash up before growing.
        if (rebuiltAt < 0.0 && scene.board->Tiles().Size() == 7u) {
            rebuiltAt = Engine::Time::Now() - start;
            for (const auto& [coord, pieces] : PiecesNow()) {
                newPieceShownEarly = newPieceShownEarly || ScaleOf(pieces.tile) != 0.0f;
            }
        }
        for (const auto& [coord, pieces] : PiecesNow()) {
            if (pieces.pawn && ScaleOf(pieces.pawn) != ScaleOf(pieces.tile)) {
                pawnsFollowedTiles = false;
            }
        }
    }
    // The last of 19 tiles starts 19 steps of 0.025 s in (plus the frame it is seen in).
    EXPECT_NEAR(lastShrinkStarted, 0.475 + step, step / 2);
    // 0.975 is 0.475 + 0.5: the new board comes half a second after the last tile's turn. A
    // tolerance of half a frame accepts one frame only.
    EXPECT_NEAR(rebuiltAt, 0.975, step / 2);
    EXPECT_FALSE(newPieceShownEarly);
    EXPECT_TRUE(pawnsFollowedTiles);
    for (const auto& [coord, pieces] : PiecesNow()) {
        EXPECT_EQ(pieces.tile->Transform().LocalScale(), Engine::Vector3::One());
        if (pieces.pawn) {
            EXPECT_EQ(pieces.pawn->Transform().LocalScale(), Engine::Vector3::One());
        }
    }
    EXPECT_TRUE(ui->canInteract);
}

TEST_F(ShuffleTest, UnderReducedMotionTheBoardIsSwappedAtOnceWithoutTheSweep) {
    const auto before = PiecesNow();
    Vellmar::GameManager::level = 1;
    ui->StartRoutine(shuffle->Shuffle(true));
    // The old board never shrinks: it is gone the frame the shuffle starts.
    for (const auto& [coord, pieces] : before) {
        // A tile that is already gone gives a false handle, which stops the test before ScaleOf
        // would read through it.
        EXPECT_FALSE(pieces.tile && ScaleOf(pieces.tile) < 1.0f);
    }
    scene.runtime.RunFrame();
    ASSERT_EQ(scene.board->Tiles().Size(), 7u);
    for (const auto& [coord, pieces] : PiecesNow()) {
        EXPECT_EQ(pieces.tile->Transform().LocalScale(), Engine::Vector3::One());
    }
    // The display was told the shuffle ended, and so hands the board back as after a sweep.
    scene.runtime.RunFor(1.0);
    EXPECT_TRUE(ui->canInteract);
}

} // namespace
} // namespace HudTest

/*
 * Checks which colour a tile shows when a flash, a selection and the finish role overlap. A flash
 * hides a selection made meanwhile, and the frames run by the scene bring the flash to its end.
 * The selection is static and outlives a scene, so the fixture clears it first.
 */
#include "brenvik/game/PuzzleScene.h"

#include <gtest/gtest.h>

namespace {

using namespace PuzzleTest;
using Brenvik::Tile;

class TileTest : public ::testing::Test {
protected:
    TileTest() { Tile::ClearSelection(); }
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}})};
    // Loaded first: members are made before the constructor body runs.
    Tile& plain = (scene.Load(), *scene.TileAt({0, 0}));
    // Needs the load done by the initialiser above, so the order scene, plain, finish matters.
    Tile& finish = *scene.TileAt({2, -2});
};

TEST_F(TileTest, AFlashLastsAQuarterSecondAndIsNotRestartedWhileItShows) {
    plain.FlashRed();
    scene.runtime.RunFrames(10);
    plain.FlashRed();
    // Frame 14 is still red and frame 15 ends it: 15 / 60 = 0.25 s from the first call. A restart
    // at frame 10 would last until frame 25.
    scene.runtime.RunFrames(4);
    EXPECT_EQ(plain.Color(), testColors.blocked);
    scene.runtime.RunFrame();
    EXPECT_FALSE(plain.IsFlashingRed());
    EXPECT_EQ(plain.Color(), testColors.plain);
}

TEST_F(TileTest, ASelectionDuringAFlashShowsOnceTheFlashEnds) {
    struct Case {
        const char* name;
        bool onFinish;
        Engine::Color after;
    };
    // The finish returns to its own colour although it is still selected.
    const Case cases[] = {{"plain tile", false, testColors.selected}, {"finish tile", true, testColors.finish}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tile& tile = c.onFinish ? finish : plain;
        tile.FlashRed();
        tile.Select();
        EXPECT_EQ(Tile::Selected(), &tile);
        EXPECT_EQ(tile.Color(), testColors.blocked);
        scene.runtime.RunFrames(15);
        EXPECT_EQ(tile.Color(), c.after);
        Tile::ClearSelection();
    }
}

TEST_F(TileTest, TheFinishShowsSelectedWhileChosenAndItsOwnColourAfter) {
    finish.Select();
    EXPECT_EQ(finish.Color(), testColors.selected);
    plain.Select();
    EXPECT_EQ(finish.Color(), testColors.finish);
    EXPECT_EQ(plain.Color(), testColors.selected);
    Tile::ClearSelection();
    EXPECT_EQ(plain.Color(), testColors.plain);
    EXPECT_EQ(Tile::Selected(), nullptr);
}

TEST_F(TileTest, ASelectionWhoseTileWasDestroyedReadsAsNone) {
    plain.Select();
    scene.master->ClearBoard();
    // Already null before the frame that follows ClearBoard.
    EXPECT_EQ(Tile::Selected(), nullptr);
    scene.runtime.RunFrame();
    Tile::ClearSelection();
    EXPECT_EQ(Tile::Selected(), nullptr);
}

} // namespace

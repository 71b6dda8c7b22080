// Records nobody range-checked (the level reader refuses them; code may still build them) with
// tiles at the ends of the 32-bit range or far apart: every size and step taken from them stays
// defined and small. These once crashed the game, took gigabytes or overflowed.
#include "brenvik/rules/BoardLayout.h"
#include "brenvik/rules/BoardState.h"
#include "brenvik/rules/Extensions.h"
#include "brenvik/rules/LevelShapes.h"
#include "brenvik/rules/PuzzleSolver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Brenvik::BoardLayout;
using Brenvik::GridCoord;
using Brenvik::PawnType;

constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();

TEST(FarCoordinates, LayoutsFindEveryTileHoweverFarApart) {
    const std::vector<std::vector<GridCoord>> boards = {
        {{top, 0}, {bottom, 0}},
        {{top, bottom}, {bottom, top}, {0, 0}},
        {{20000, 0}, {0, 20000}},
        {{0, 0}, {0, 46341}, {46341, 0}},
        {{0, 0}, {1, 0}, {0, 1}},
    };
    for (const auto& tiles : boards) {
        const BoardLayout layout(tiles);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(layout.IndexOf(tiles[i]), static_cast<int>(i)) << tiles[i].x << ", " << tiles[i].y;
        }
        EXPECT_EQ(layout.IndexOf({5, 5}), -1);
        EXPECT_EQ(layout.IndexOf({top - 1, 1}), -1);
        EXPECT_EQ(layout.IndexOf({bottom + 1, -1}), -1);
        EXPECT_TRUE(layout.Centres().empty());
    }
}

// Steps wrap around at the ends of the range, as unsigned arithmetic does, rather than
// overflowing; the cube form's z with them.
TEST(FarCoordinates, StepsAndTheCubeFormWrapAtTheEndsOfTheRange) {
    EXPECT_EQ(GridCoord(top, 0) + GridCoord(1, 0), GridCoord(bottom, 0));
    EXPECT_EQ(GridCoord(0, bottom) - GridCoord(0, 1), GridCoord(0, top));
    EXPECT_EQ(GridCoord(3, -4) + GridCoord(-1, 1), GridCoord(2, -3));
    EXPECT_EQ(Brenvik::Extensions::AxialToCube({top, 1}), (Brenvik::CubeCoord{top, 1, bottom}));
    EXPECT_EQ(Brenvik::Extensions::AxialToCube({bottom, bottom}), (Brenvik::CubeCoord{bottom, bottom, 0}));
}

Brenvik::LevelData SmallHexagonAnd(GridCoord far, PawnType farType) {
    Brenvik::LevelData level;
    for (const GridCoord c : {GridCoord{0, 0}, GridCoord{1, 0}, GridCoord{1, -1}, GridCoord{0, -1}, GridCoord{-1, 0},
                              GridCoord{-1, 1}, GridCoord{0, 1}}) {
        level.Pawns.push_back({c, c == GridCoord{1, 0} ? PawnType::Dragonfly : PawnType::Normal});
    }
    level.Pawns.push_back({far, farType});
    level.Finish = far;
    return level;
}

// A finish out of reach at the far end: the solver's queue, which has a bucket per estimate,
// must not be sized from the distance, and the answer is that no move gets there.
TEST(FarCoordinates, TheSolverAnswersForAFinishAtTheFarEnd) {
    for (const GridCoord far : {GridCoord{top, top}, GridCoord{bottom, bottom}, GridCoord{bottom, top}}) {
        Brenvik::PuzzleSolver solver(Brenvik::BoardState::FromLevel(SmallHexagonAnd(far, PawnType::Normal)), far);
        EXPECT_EQ(solver.Run(), Brenvik::PuzzleSolver::Status::Unsolvable) << far.x << ", " << far.y;
    }
}

TEST(FarCoordinates, ShapeChecksLookAroundTilesAtTheEnds) {
    for (const GridCoord far : {GridCoord{top, top}, GridCoord{bottom, bottom}, GridCoord{top, bottom}}) {
        EXPECT_FALSE(Brenvik::LevelShapes::FindUnsettledShape(SmallHexagonAnd(far, PawnType::Chain))) << far.x;
        EXPECT_FALSE(Brenvik::LevelShapes::FindUnsettledShape(SmallHexagonAnd(far, PawnType::Link))) << far.x;
    }
}

} // namespace

/*
 * Checks the arithmetic between tile coordinates and points on the flat world plane, with the
 * angle, cube and distance helpers beside it. Going out to the world is a plain formula, while
 * coming back needs rounding and a repair, so the tests pin exact numbers one way and the choice
 * of tile the other. No state is shared between tests.
 */
#include "brenvik/rules/Extensions.h"
#include "brenvik/rules/HexGeometry.h"
#include "brenvik/rules/RotationHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Brenvik::CubeCoord;
using Brenvik::Extensions;
using Brenvik::Float3;
using Brenvik::GridCoord;
using Brenvik::HexGeometry;

TEST(HexGeometry, WorldToGridInvertsGridToWorldIncludingNegatives) {
    for (int x = -60; x <= 60; ++x) {
        for (int y = -60; y <= 60; ++y) {
            const GridCoord g{x, y};
            ASSERT_EQ(HexGeometry::WorldToGrid(HexGeometry::GridToWorld(g)), g) << x << "," << y;
        }
    }
}

// For (1, 2) the x sum is 3.4641016, scaled by 0.995 to about 3.4468, and z is 2.985. The cube
// overload must give the very same floats, hence the exact comparison.
TEST(HexGeometry, GridToWorldPlacesTilesOnTheFlatPlane) {
    const Float3 w = HexGeometry::GridToWorld(GridCoord{1, 2});
    EXPECT_FLOAT_EQ(w.x, (1.7320508f + 2.0f * 0.8660254f) * 0.995f);
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_FLOAT_EQ(w.z, 3.0f * 0.995f);
    EXPECT_EQ(HexGeometry::GridToWorld(CubeCoord{1, 2, -3}), w);
    EXPECT_EQ(HexGeometry::GridToWorld(CubeCoord{1, 2, 99}), w) << "z of the cube is not read";
}

// The border between (0, 0) and (1, 0) is halfway between their centres, at 1.7320508 * 0.995 / 2,
// about 0.8617, so 0.86 and 0.87 fall on either side of it.
TEST(HexGeometry, BorderPointsResolveToOneTile) {
    EXPECT_EQ(HexGeometry::WorldToGrid({0.0f, 0.0f, 0.0f}), (GridCoord{0, 0}));
    EXPECT_EQ(HexGeometry::WorldToGrid({0.87f, 0.0f, 0.0f}), (GridCoord{1, 0}));
    EXPECT_EQ(HexGeometry::WorldToGrid({0.86f, 0.0f, 0.0f}), (GridCoord{0, 0}));
    EXPECT_EQ(HexGeometry::WorldToGrid({0.87f, 25.0f, 0.0f}), (GridCoord{1, 0})) << "height is ignored";
}

// std::round would send 2.5 to 3, away from zero. A result of negative zero for -0.5 passes too,
// as it compares equal to 0.
TEST(HexGeometry, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        float in;
        float out;
    } cases[] = {{2.5f, 2.0f}, {-2.5f, -2.0f}, {3.5f, 4.0f}, {-3.5f, -4.0f}, {0.5f, 0.0f}, {-0.5f, 0.0f},
                 {1.5f, 2.0f}, {2.4999f, 2.0f}, {2.5001f, 3.0f}, {-7.0f, -7.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(HexGeometry::RoundHalfToEven(c.in), c.out) << c.in;
    }
}

// The repair must pick the tile whose centre is nearest; a wrong repair lands on a tile two
// steps away or on a neighbour further off.
TEST(HexGeometry, EveryPointLandsOnTheNearestTile) {
    for (float x = -4.0f; x <= 4.0f; x += 0.0537f) {
        for (float z = -4.0f; z <= 4.0f; z += 0.0491f) {
            const GridCoord g = HexGeometry::WorldToGrid({x, 0.0f, z});
            const Float3 c = HexGeometry::GridToWorld(g);
            const float own = std::hypot(c.x - x, c.z - z);
            // Six neighbours are enough: a hexagon's sides are the halfway lines to them, so a
            // centre that beats these six beats the rest. The 1e-4 absorbs float error for points
            // on a border.
            for (const GridCoord d : Brenvik::RotationHelper::neighbourDirections) {
                const Float3 n = HexGeometry::GridToWorld(g + d);
                ASSERT_LE(own, std::hypot(n.x - x, n.z - z) + 1e-4f) << x << "," << z;
            }
        }
    }
}

TEST(HexGeometry, TileCornersResolveToOneOfTheirThreeTiles) {
    // The corner shared by (0, 0), (1, 0) and (1, -1): straight right and down from the centre.
    const Float3 a = HexGeometry::GridToWorld(GridCoord{0, 0});
    const Float3 b = HexGeometry::GridToWorld(GridCoord{1, 0});
    const Float3 c = HexGeometry::GridToWorld(GridCoord{1, -1});
    // The mean of the centres is about (0.8617, -0.4975), 0.995 from each of the three, so
    // rounding may settle on any of them.
    const Float3 corner{(a.x + b.x + c.x) / 3.0f, 0.0f, (a.z + b.z + c.z) / 3.0f};
    const GridCoord g = HexGeometry::WorldToGrid(corner);
    EXPECT_TRUE(g == (GridCoord{0, 0}) || g == (GridCoord{1, 0}) || g == (GridCoord{1, -1}));
}

// The sign follows the cross product along up: +x to -z gives +y, so +90. Opposite vectors have no
// cross product and must give +180, and a zero vector gives 0 rather than NaN.
TEST(Extensions, SignedAngleIsPositiveForAClockwiseTurnSeenFromAbove) {
    const Float3 up{0.0f, 1.0f, 0.0f};
    EXPECT_FLOAT_EQ(Extensions::SignedAngleTo({1, 0, 0}, {0, 0, -1}, up), 90.0f);
    EXPECT_FLOAT_EQ(Extensions::SignedAngleTo({1, 0, 0}, {0, 0, 1}, up), -90.0f);
    EXPECT_FLOAT_EQ(Extensions::SignedAngleTo({2, 0, 0}, {-3, 0, 0}, up), 180.0f);
    EXPECT_FLOAT_EQ(Extensions::SignedAngleTo({1, 0, 0}, {5, 0, 0}, up), 0.0f);
    EXPECT_EQ(Extensions::SignedAngleTo({0, 0, 0}, {1, 0, 0}, up), 0.0f);
    EXPECT_EQ(Extensions::SignedAngleTo({1, 0, 0}, {0, 0, 0}, up), 0.0f);
}

TEST(Extensions, ClockwiseDirectionStepAgreesWithTheSignedAngle) {
    const Float3 up{0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        const Float3 from = HexGeometry::GridToWorld(Brenvik::RotationHelper::neighbourDirections[i]);
        const Float3 to = HexGeometry::GridToWorld(Brenvik::RotationHelper::neighbourDirections[(i + 1) % 6]);
        EXPECT_NEAR(Extensions::SignedAngleTo(from, to, up), 60.0f, 1e-3f) << i;
    }
}

TEST(Extensions, CubeConversions) {
    EXPECT_EQ(Extensions::AxialToCube({2, -5}), (CubeCoord{2, -5, 3}));
    EXPECT_EQ(Extensions::CubeToAxial({2, -5, 3}), (GridCoord{2, -5}));
    EXPECT_EQ(Extensions::CubeToAxial({2, -5, 100}), (GridCoord{2, -5}));
    EXPECT_EQ(Extensions::AxialToCube({-1, 0}), (CubeCoord{-1, 0, 1}));
}

} // namespace

// The distance is the largest of |dx|, |dy| and |dx + dy|: (0, 0) to (1, 1) takes 2 steps, to (1,
// -1) only 1. End to end is 4294967295, which needs 64 bits, so high is widened before low is
// subtracted.
TEST(HexGeometry, DistanceCountsStepsEvenAcrossTheWholeCoordinateRange) {
    struct Case {
        GridCoord a;
        GridCoord b;
        std::int64_t steps;
    };
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0},   {{0, 0}, {1, 0}, 1},  {{0, 0}, {1, -1}, 1}, {{0, 0}, {1, 1}, 2},
        {{-2, 1}, {2, -1}, 4}, {{3, -5}, {0, 0}, 5}, {{low, 0}, {high, 0}, std::int64_t{high} - low},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexGeometry::Distance(c.a, c.b), c.steps) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
        EXPECT_EQ(HexGeometry::Distance(c.b, c.a), c.steps);
    }
}

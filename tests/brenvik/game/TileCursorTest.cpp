/*
 * Checks how the tile cursor picks its next and its first tile, using plain lists of spots without
 * a scene or frames. Board turns a shape rule into spots with screen positions, and Without
 * punches holes in them. Step is then called key by key with the last tile reached and a lean
 * value that it may change, so a test has to pass the same lean through a whole run of keys. Start
 * is checked separately for the tile a cursor begins on.
 */
#include "brenvik/game/TileCursor.h"
#include "brenvik/rules/HexGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Brenvik::GridCoord;
using Brenvik::TileCursor;
using Direction = TileCursor::Direction;

// Tiles seen from the game's camera: world x to the right, world z up the screen.
std::vector<TileCursor::Spot> Board(const std::function<bool(int, int)>& has, int from = -6, int to = 6) {
    // Only coordinates from `from` to `to` are tried, so a shape reaching past -6 or 6 needs a
    // wider range or it is cut off. The factor 100 stretches world units into pixel-sized
    // distances.
    std::vector<TileCursor::Spot> spots;
    for (int y = from; y <= to; ++y) {
        for (int x = from; x <= to; ++x) {
            if (has(x, y)) {
                const Brenvik::Float3 w = Brenvik::HexGeometry::GridToWorld(GridCoord{x, y});
                spots.push_back({GridCoord{x, y}, {w.x * 100.0f, w.z * 100.0f}});
            }
        }
    }
    return spots;
}

// Takes the list by value, so the shared shapes below stay whole for the other cases. A hole that
// isn't on the board changes nothing.
std::vector<TileCursor::Spot> Without(std::vector<TileCursor::Spot> spots, std::vector<GridCoord> holes) {
    std::erase_if(spots, [&](const TileCursor::Spot& s) {
        return std::find(holes.begin(), holes.end(), s.coord) != holes.end();
    });
    return spots;
}

// Radius 2 about (0, 0), 19 tiles. The third condition trims two corners off the square of
// coordinates.
const auto Hexagon = Board([](int x, int y) { return std::abs(x) <= 2 && std::abs(y) <= 2 && std::abs(x + y) <= 2; });
// Four rows of five, every other row set half a tile right, as rectangular levels are.
const auto Rectangle = Board([](int x, int y) { return y >= 0 && y <= 3 && x >= -(y / 2) && x <= -(y / 2) + 4; });
// Ten tiles in rows of 4, 3, 2 and 1, with the apex at (0, 3). Each row starts half a tile further
// right than the one below.
const auto Triangle = Board([](int x, int y) { return x >= 0 && y >= 0 && x + y <= 3; });
// Three rows of four. Nothing offsets the half-tile shift of each row, so both sides slant to the
// right going up.
const auto Parallelogram = Board([](int x, int y) { return x >= 0 && x <= 3 && y >= 0 && y <= 2; });

// Writes a missing step as "none", so the expected paths can be given as plain strings.
std::string Name(std::optional<GridCoord> c) {
    return c ? std::to_string(c->x) + "," + std::to_string(c->y) : "none";
}

// Walks each board through a list of keys. In screen terms a tile sits at x + y / 2 tile widths,
// so Up from (0, 0) goes to (0, 1), half a width right, and then to (-1, 2), back at zero. That is
// why coordinates change unevenly in a straight climb.
TEST(TileCursorSteps, EachShapeEdgeAndHole) {
    struct Case {
        const char* what;
        std::vector<TileCursor::Spot> board;
        GridCoord from;
        std::vector<Direction> keys;
        std::vector<std::string> visited; // after each key; "none" where it stays
    };
    const std::vector<Case> cases = {
        {"hexagon: along the middle row to its end", Hexagon, {0, 0},
         {Direction::Right, Direction::Right, Direction::Right}, {"1,0", "2,0", "none"}},
        {"hexagon: Left keeps to the row", Hexagon, {1, 0}, {Direction::Left, Direction::Left}, {"0,0", "-1,0"}},
        {"hexagon: Up zig-zags straight up to the top edge", Hexagon, {0, 0},
         {Direction::Up, Direction::Up, Direction::Up}, {"0,1", "-1,2", "none"}},
        {"hexagon: Down zig-zags too", Hexagon, {0, 0}, {Direction::Down, Direction::Down}, {"1,-1", "1,-2"}},
        {"hexagon: a hole to the right is stepped over", Without(Hexagon, {{1, 0}}), {0, 0}, {Direction::Right},
         {"2,0"}},
        {"hexagon: one way up missing, the other taken", Without(Hexagon, {{0, 1}}), {0, 0},
         {Direction::Up, Direction::Up}, {"-1,1", "-1,2"}},
        {"hexagon: both ways up missing, straight over the gap", Without(Hexagon, {{0, 1}, {-1, 1}}), {0, 0},
         {Direction::Up}, {"-1,2"}},
        {"rectangle: up the left edge", Rectangle, {0, 0}, {Direction::Up, Direction::Up, Direction::Up, Direction::Up},
         {"0,1", "-1,2", "-1,3", "none"}},
        {"rectangle: the left edge has nothing further left", Rectangle, {-1, 2}, {Direction::Left}, {"none"}},
        {"rectangle: along the top row", Rectangle, {2, 3}, {Direction::Right, Direction::Right}, {"3,3", "none"}},
        {"triangle: nothing above or beside the apex", Triangle, {0, 3},
         {Direction::Up, Direction::Left, Direction::Right}, {"none", "none", "none"}},
        {"triangle: down from the apex", Triangle, {0, 3}, {Direction::Down, Direction::Down}, {"1,2", "1,1"}},
        {"triangle: the long edge", Triangle, {0, 0}, {Direction::Right, Direction::Right, Direction::Right, Direction::Right},
         {"1,0", "2,0", "3,0", "none"}},
        {"parallelogram: up the slanted right side", Parallelogram, {3, 0},
         {Direction::Right, Direction::Up, Direction::Up, Direction::Up}, {"none", "3,1", "2,2", "none"}},
        {"parallelogram: left from the top row's start", Parallelogram, {0, 2}, {Direction::Left, Direction::Down},
         {"none", "1,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridCoord at = c.from;
        // One lean per case, kept across its keys. Resetting it for each key would lose which side
        // the last step up or down went to.
        int lean = 0;
        // Stops the test before the loop could index past the shorter of the two lists.
        ASSERT_EQ(c.keys.size(), c.visited.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const std::optional<GridCoord> next = TileCursor::Step(c.board, at, c.keys[i], lean);
            EXPECT_EQ(Name(next), c.visited[i]) << "key " << i;
            // When there is no next tile the cursor stays, and the following key starts from the
            // same place. The triangle's apex tries three keys in a row this way.
            if (next) {
                at = *next;
            }
        }
    }
}

// Runs from the centre of a radius 5 hexagon until Step finds nothing. The loop has no other end,
// so it relies on each step making progress, which the z check inside tests.
TEST(TileCursorSteps, RepeatedUpAndDownKeepTheirColumn) {
    const auto big = Board([](int x, int y) { return std::abs(x) <= 5 && std::abs(y) <= 5 && std::abs(x + y) <= 5; });
    for (const Direction way : {Direction::Up, Direction::Down}) {
        GridCoord at{0, 0};
        int lean = 0;
        int steps = 0;
        const auto screen = [](GridCoord c) { return Brenvik::HexGeometry::GridToWorld(c); };
        while (const std::optional<GridCoord> next = TileCursor::Step(big, at, way, lean)) {
            // Never more than half a tile's width off the column it started in.
            EXPECT_LE(std::fabs(screen(*next).x), 0.87f * Brenvik::HexGeometry::tileSize + 1e-4f);
            EXPECT_EQ(screen(*next).z > screen(at).z, way == Direction::Up);
            at = *next;
            ++steps;
        }
        // Five rows lie between the centre and either edge, so a skipped row would give fewer
        // steps and a sideways one more.
        EXPECT_EQ(steps, 5) << "to the edge, one row a step";
    }
}

// (7, 7) lies outside even the range Board tries. The second call has no spots at all, so an empty
// board must be handled as well.
TEST(TileCursorSteps, AStartTileNotOnTheBoardGoesNowhere) {
    int lean = 0;
    EXPECT_FALSE(TileCursor::Step(Hexagon, {7, 7}, Direction::Up, lean));
    EXPECT_FALSE(TileCursor::Step({}, {0, 0}, Direction::Up, lean));
}

TEST(TileCursorStart, TheCentreTileOrTheOneNearestTheMiddle) {
    EXPECT_EQ(Name(TileCursor::Start(Hexagon)), "0,0");
    EXPECT_EQ(Name(TileCursor::Start(Triangle)), "0,0") << "(0,0) when the board has it, even at a corner";
    // Nine tiles without (0, 0), which forces the fallback to the middle. (2, 2) is the centre of
    // the block both in coordinates and on screen. With no tiles there is no start at all.
    const auto shifted = Board([](int x, int y) { return x >= 1 && x <= 3 && y >= 1 && y <= 3; });
    EXPECT_EQ(Name(TileCursor::Start(shifted)), "2,2");
    EXPECT_EQ(Name(TileCursor::Start({})), "none");
}

} // namespace

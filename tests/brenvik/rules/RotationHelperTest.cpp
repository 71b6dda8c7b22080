/*
 * Checks which pawns move, and where to, when a pad of a hexagonal board is turned. HexBoard
 * builds a starting position, Turn asks RotationHelper for the move and its rotators, and
 * ToDestinations makes the steps comparable whatever their order. The tests go from a single step
 * round a centre, through plain, Chain and Link centres, to positions that give no move. Positions
 * are built afresh inside the tests, so none depends on another having run.
 */
#include "brenvik/rules/HexBoard.h"
#include "brenvik/rules/OrderedMap.h"
#include "brenvik/rules/RotationHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Brenvik::GridCoord;
using Brenvik::Move;
using Brenvik::OrderedMap;
using Brenvik::PawnType;
using Brenvik::RotationHelper;

using PawnMap = OrderedMap<GridCoord, PawnType>;
using Destinations = std::map<std::pair<int, int>, std::pair<int, int>>; // source -> destination

// A hexagonal board of plain pads with a few kinds set on top.
PawnMap HexBoard(int radius, const std::vector<std::pair<GridCoord, PawnType>>& kinds = {}) {
    // The plain pads go in first and the kinds are set over them, so a named coordinate ends up
    // with its kind, and the last entry wins if one is named twice.
    PawnMap pawns;
    for (const GridCoord tile : Brenvik::HexBoard::Tiles(radius)) {
        pawns.Set(tile, PawnType::Normal);
    }
    for (const auto& [coord, type] : kinds) {
        pawns.Set(coord, type);
    }
    return pawns;
}

// Keying by source drops the order of the steps, so expected moves can be written in whatever
// order reads best. Two steps with the same source would collapse into one entry, so a comparison
// of these maps cannot reveal a duplicate.
Destinations ToDestinations(const Move& move) {
    Destinations result;
    for (const auto& step : move) {
        result[{step.source.x, step.source.y}] = {step.destination.x, step.destination.y};
    }
    return result;
}

// An empty move means the turn was refused. The rotators come back through the last argument of
// HandleRotation.
struct Result {
    std::optional<Move> move;
    std::vector<GridCoord> rotators;
};

Result Turn(const PawnMap& pawns, GridCoord centre, bool clockwise) {
    Result r;
    r.move = RotationHelper::HandleRotation(pawns, clockwise, centre, r.rotators);
    return r;
}

// The centre lies away from the origin, so a result that left out the centre's offset would not
// match.
TEST(RotationHelper, NeighbourInDirectionZeroStepsOnePlaceEachWay) {
    const GridCoord c{3, -2};
    const GridCoord right = c + GridCoord(1, 0);
    EXPECT_EQ(RotationHelper::CalculateRotation(right, c, true), c + GridCoord(1, -1));
    EXPECT_EQ(RotationHelper::CalculateRotation(right, c, false), c + GridCoord(0, 1));
    // Clockwise is one place up the direction table and anticlockwise one place down, both
    // wrapping at six. Adding 5 instead of subtracting 1 keeps the index from going negative: for
    // i = 0 the previous direction is 5.
    for (int i = 0; i < 6; ++i) {
        const GridCoord d = RotationHelper::neighbourDirections[i];
        const GridCoord next = c + RotationHelper::neighbourDirections[(i + 1) % 6];
        const GridCoord previous = c + RotationHelper::neighbourDirections[(i + 5) % 6];
        EXPECT_EQ(RotationHelper::CalculateRotation(c + d, c, true), next);
        EXPECT_EQ(RotationHelper::CalculateRotation(c + d, c, false), previous);
    }
}

TEST(RotationHelper, NormalCentreTurnsItsRingOnePlace) {
    const auto r = Turn(HexBoard(2), {0, 0}, true);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(ToDestinations(*r.move), (Destinations{{{1, 0}, {1, -1}},
                                                     {{1, -1}, {0, -1}},
                                                     {{0, -1}, {-1, 0}},
                                                     {{-1, 0}, {-1, 1}},
                                                     {{-1, 1}, {0, 1}},
                                                     {{0, 1}, {1, 0}}}));
    EXPECT_EQ(r.rotators, (std::vector<GridCoord>{{0, 0}}));
    // The map has lost the order, so this reads the move itself: direction 0 from the origin is
    // (1, 0), and its step must come first.
    EXPECT_EQ((*r.move)[0].source, (GridCoord{1, 0})) << "the move lists the ring in table order";
}

TEST(RotationHelper, RefusedCentres) {
    const struct {
        const char* what;
        PawnMap pawns;
        GridCoord centre;
    } cases[] = {
        {"five neighbours at the edge", HexBoard(2), {2, 0}},
        {"a centre off the board", HexBoard(1), {5, 5}},
        {"a Link in the ring", HexBoard(2, {{{0, 1}, PawnType::Link}}), {0, 0}},
        {"a Lock centre", HexBoard(2, {{{0, 0}, PawnType::Lock}}), {0, 0}},
    };
    // Both directions are tried because a refusal must come from the position, not from the way it
    // is turned. For instance, (2, 0) on a radius-2 board has no pad at (3, 0), so its ring is
    // incomplete either way.
    for (const auto& c : cases) {
        EXPECT_FALSE(Turn(c.pawns, c.centre, true).move) << c.what;
        EXPECT_FALSE(Turn(c.pawns, c.centre, false).move) << c.what;
    }
}

// A Lock is refused as a centre but travels like other pawns when it sits in the ring. The
// centre's own pawn, here an Enemy, has no step in the move.
TEST(RotationHelper, LocksInTheRingAreCarriedAndCentrePawnStays) {
    const auto pawns = HexBoard(2, {{{-1, 0}, PawnType::Lock}, {{0, 0}, PawnType::Enemy}});
    const auto r = Turn(pawns, {0, 0}, false);
    ASSERT_TRUE(r.move);
    const auto d = ToDestinations(*r.move);
    // (-1, 0) is direction 3 of the origin, and anticlockwise takes it to direction 2, which is
    // (0, -1).
    EXPECT_EQ(d.at({-1, 0}), std::make_pair(0, -1));
    EXPECT_EQ(d.count({0, 0}), 0u);
}

TEST(RotationHelper, LoneChainTurnsLikeANormalCentre) {
    const auto pawns = HexBoard(2, {{{0, 0}, PawnType::Chain}});
    const auto r = Turn(pawns, {0, 0}, true);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(ToDestinations(*r.move), ToDestinations(*Turn(HexBoard(2), {0, 0}, true).move));
    EXPECT_EQ(r.rotators, (std::vector<GridCoord>{{0, 0}}));
}

// The two rings merge into one loop of eight pads, and the Chain pawns themselves stay put. A pawn
// that would step onto a member goes on round that member instead: clockwise round (0, 0), the
// pawn at (0, 1) would land on (1, 0), so it ends at (1, 1). The anticlockwise move is the exact
// inverse.
TEST(RotationHelper, TwoMemberChainMovesPawnsAlongItsOutline) {
    const auto pawns = HexBoard(3, {{{0, 0}, PawnType::Chain}, {{1, 0}, PawnType::Chain}});
    const auto cw = Turn(pawns, {0, 0}, true);
    ASSERT_TRUE(cw.move);
    EXPECT_EQ(ToDestinations(*cw.move), (Destinations{{{1, -1}, {0, -1}},
                                                      {{0, -1}, {-1, 0}},
                                                      {{-1, 0}, {-1, 1}},
                                                      {{-1, 1}, {0, 1}},
                                                      {{0, 1}, {1, 1}},
                                                      {{2, 0}, {2, -1}},
                                                      {{2, -1}, {1, -1}},
                                                      {{1, 1}, {2, 0}}}));
    EXPECT_EQ(cw.rotators, (std::vector<GridCoord>{{0, 0}, {1, 0}}));
    const auto ccw = Turn(pawns, {0, 0}, false);
    ASSERT_TRUE(ccw.move);
    EXPECT_EQ(ToDestinations(*ccw.move), (Destinations{{{1, -1}, {2, -1}},
                                                       {{0, -1}, {1, -1}},
                                                       {{-1, 0}, {0, -1}},
                                                       {{-1, 1}, {-1, 0}},
                                                       {{0, 1}, {-1, 1}},
                                                       {{2, 0}, {1, 1}},
                                                       {{2, -1}, {2, 0}},
                                                       {{1, 1}, {0, 1}}}));
}

// The choice of member must not matter, so the move from the first member is the reference for the
// others. The shapes include bends and closed clusters, where a pad can touch several members at
// once.
TEST(RotationHelper, AnyMemberOfAChainGroupGivesTheSameDestinations) {
    const std::vector<std::vector<GridCoord>> groups = {
        {{0, 0}, {1, 0}},                  // pair
        {{-1, 0}, {0, 0}, {1, 0}},         // line of three
        {{-1, 0}, {0, 0}, {1, 0}, {2, -1}}, // line of three with a bend
        {{0, 0}, {1, 0}, {0, 1}},          // triangle
        {{0, 0}, {1, -1}, {1, 0}, {2, -1}}, // rhombus of four
        {{-1, 1}, {0, 0}, {1, -1}, {2, -2}}, // line of four
    };
    for (const auto& group : groups) {
        std::vector<std::pair<GridCoord, PawnType>> kinds;
        for (const GridCoord g : group) {
            kinds.emplace_back(g, PawnType::Chain);
        }
        const auto pawns = HexBoard(4, kinds);
        for (const bool clockwise : {true, false}) {
            const auto first = Turn(pawns, group.front(), clockwise);
            ASSERT_TRUE(first.move);
            // No two pawns may end on the same pad and no pad may be left empty, which the map
            // comparison below would not show by itself.
            EXPECT_TRUE(first.move->IsPermutation());
            EXPECT_EQ(first.rotators.size(), group.size());
            for (const GridCoord member : group) {
                const auto other = Turn(pawns, member, clockwise);
                ASSERT_TRUE(other.move);
                EXPECT_EQ(ToDestinations(*other.move), ToDestinations(*first.move))
                    << "group of " << group.size() << " from " << member.x << "," << member.y;
            }
        }
    }
}

// The chain runs from (0, 0) to (2, 0), and one member without a full ring is enough to stop the
// group from turning as a whole. The chosen centre then follows the normal rule, with itself as
// the only rotator.
TEST(RotationHelper, ChainTouchingTheEdgeTurnsOnlyTheChosenMembersRing) {
    // (1, 0) and (2, 0) are chained; (2, 0) lies on the edge of a radius-2 board.
    const auto pawns = HexBoard(2, {{{1, 0}, PawnType::Chain}, {{2, 0}, PawnType::Chain}, {{0, 0}, PawnType::Chain}});
    const auto r = Turn(pawns, {0, 0}, true);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(r.rotators, (std::vector<GridCoord>{{0, 0}}));
    const auto d = ToDestinations(*r.move);
    EXPECT_EQ(d.size(), 6u);
    // (1, 0) is direction 0 of the centre, so clockwise carries its Chain pawn to direction 1, (1,
    // -1).
    EXPECT_EQ(d.at({1, 0}), std::make_pair(1, -1)) << "in a normal ring a Chain pawn travels";
    EXPECT_FALSE(Turn(pawns, {2, 0}, true).move) << "the edge member itself has no full ring";
}

// A Link beside one member stops the whole group from turning together, and each member is then
// judged by its own ring. (0, 0) has no Link in its ring and turns; (1, 0) has one and is refused.
TEST(RotationHelper, ChainWithALinkAroundFallsBackToTheNormalRule) {
    // The Link at (2, -1) touches (1, 0) only, so the centre (0, 0) still turns its own ring.
    const auto pawns = HexBoard(3, {{{0, 0}, PawnType::Chain}, {{1, 0}, PawnType::Chain}, {{2, -1}, PawnType::Link}});
    const auto r = Turn(pawns, {0, 0}, true);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(r.rotators, (std::vector<GridCoord>{{0, 0}}));
    EXPECT_EQ(ToDestinations(*r.move).size(), 6u);
    EXPECT_FALSE(Turn(pawns, {1, 0}, true).move) << "the member next to the Link finds a Link in its ring";
}

// Choosing either Link turns both. The pads are four places apart, so their rings share no pad and
// the move has 6 + 6 = 12 steps.
TEST(RotationHelper, LinkedPadsTurnTogether) {
    const auto pawns = HexBoard(4, {{{-2, 0}, PawnType::Link}, {{2, 0}, PawnType::Link}, {{1, 0}, PawnType::Dragonfly}});
    for (const GridCoord chosen : {GridCoord{-2, 0}, GridCoord{2, 0}}) {
        const auto r = Turn(pawns, chosen, true);
        ASSERT_TRUE(r.move);
        const auto d = ToDestinations(*r.move);
        EXPECT_EQ(d.size(), 12u);
        EXPECT_EQ(d.at({1, 0}), std::make_pair(1, 1)) << "direction 3 of (2, 0) goes to 4";
        // (-1, 0) is direction 0 of (-2, 0), so clockwise takes it to direction 1, (-1, -1).
        EXPECT_EQ(d.at({-1, 0}), std::make_pair(-1, -1));
        // The chosen pad leads the list of rotators, whichever Link it is.
        EXPECT_EQ(r.rotators.front(), chosen);
        EXPECT_EQ(r.rotators.size(), 2u);
    }
}

TEST(RotationHelper, LinksWithoutAFreeFullRingAreSkipped) {
    // (3, 0) on a radius-3 board has an incomplete ring; (0, -2) and (0, -1) hold each other.
    const auto pawns = HexBoard(3, {{{-1, 1}, PawnType::Link},
                                    {{3, 0}, PawnType::Link},
                                    {{0, -2}, PawnType::Link},
                                    {{1, -2}, PawnType::Link}});
    // Only (-1, 1) has a complete ring without a Link in it. (0, -2) and (1, -2) are neighbours,
    // so each finds the other in its ring.
    const auto r = Turn(pawns, {-1, 1}, true);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(ToDestinations(*r.move).size(), 6u);
    // The rotators name all four Links, although just one ring adds steps to the move. The list is
    // therefore not a count of the rings that turn.
    EXPECT_EQ(r.rotators.size(), 4u);
    const auto none = Turn(pawns, {3, 0}, true);
    ASSERT_TRUE(none.move) << "choosing a skipped Link still turns the others";
    EXPECT_EQ(ToDestinations(*none.move).size(), 6u);
}

TEST(RotationHelper, UnsettledShapesAreNoMove) {
    // The rings of the Links at (0, 0) and (2, 0) share the pad at (1, 0).
    const auto overlapping = HexBoard(4, {{{0, 0}, PawnType::Link}, {{2, 0}, PawnType::Link}});
    // Clockwise, the ring of (0, 0) would send the pawn at (1, 0) to (1, -1), while the ring of
    // (2, 0) would send it to (1, 1). One pawn cannot have two destinations, so there is no move.
    EXPECT_FALSE(Turn(overlapping, {0, 0}, true).move);
    EXPECT_FALSE(Turn(overlapping, {2, 0}, false).move);
    // A C of Chain pawns around the plain pad at (0, 0).
    const auto pocket = HexBoard(4, {{{1, 0}, PawnType::Chain},
                                     {{1, -1}, PawnType::Chain},
                                     {{0, -1}, PawnType::Chain},
                                     {{-1, 0}, PawnType::Chain},
                                     {{-1, 1}, PawnType::Chain}});
    // The pad at the origin touches all five Chain pawns and is open only towards (0, 1). The two
    // ends of the C are tried, one in each direction.
    EXPECT_FALSE(Turn(pocket, {1, 0}, true).move);
    EXPECT_FALSE(Turn(pocket, {-1, 1}, false).move);
    // A pad walled in by six Chain pawns never finds a place to stop.
    auto walled = HexBoard(4);
    // Taken from the origin, a direction is also the coordinate of the neighbour, so the table can
    // be used directly as the list of pads to set.
    for (const GridCoord d : RotationHelper::neighbourDirections) {
        walled.Set(d, PawnType::Chain);
    }
    EXPECT_FALSE(Turn(walled, {1, 0}, true).move);
}

TEST(RotationHelper, GatherNeighboursListsOnlyExistingTilesInTableOrder) {
    const auto pawns = HexBoard(1);
    std::vector<GridCoord> found;
    for (const auto& e : RotationHelper::GatherNeighbours(pawns, {1, 0})) {
        found.push_back(e.coord);
    }
    // Seen from (1, 0), these are directions 2, 3 and 4; the other three lie outside the radius-1
    // board.
    EXPECT_EQ(found, (std::vector<GridCoord>{{1, -1}, {0, 0}, {0, 1}}));
    const std::vector<GridCoord> pivots{{0, 1}, {5, 5}, {1, -1}};
    // The overload for a plain list also answers in table order, not in the order of the list: (0,
    // 1) was given first but comes out last. (5, 5) is no neighbour and drops out.
    EXPECT_EQ(RotationHelper::GatherNeighbours(pivots, {1, 0}), (std::vector<GridCoord>{{1, -1}, {0, 1}}));
}

} // namespace

/*
 * Checks the rules of the game on bare maps from position to pawn type, with no scene or frames.
 * Row and Level build small boards, and each test hands one to a BoardRules function and compares
 * the answer. The maps keep the order of insertion, and the rules walk the ring of six neighbours
 * in a fixed order, so results that name one tile out of several are predictable.
 */
#include "brenvik/rules/BoardRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Brenvik::BoardRules;
using Brenvik::GridCoord;
using Brenvik::LevelData;
using Brenvik::OrderedMap;
using Brenvik::PawnData;
using Brenvik::PawnType;

using PawnMap = OrderedMap<GridCoord, PawnType>;

// Puts the types side by side on y = 0 from x = 0 upward, so an argument's place in the list is
// its x coordinate.
PawnMap Row(std::initializer_list<PawnType> types) {
    PawnMap pawns;
    int x = 0;
    for (const PawnType t : types) {
        pawns.Set({x++, 0}, t);
    }
    return pawns;
}

TEST(BoardRules, NestsConvertEveryPlainNeighbourOnceAndNothingElse) {
    // N at 1 and 3 share the plain pad at 2; the dragonfly at 4 and the lock at 0 stay.
    PawnMap pawns = Row({PawnType::Lock, PawnType::Nest, PawnType::Normal, PawnType::Nest, PawnType::Dragonfly,
                         PawnType::Normal});
    // (1, 1) borders the nest at (1, 0) and converts. The enemy at (3, -1) borders the other nest
    // but is not plain, and (2, 5) and (5, 0) border neither. The pad at (2, 0) borders both nests
    // and must still be listed once.
    pawns.Set({1, 1}, PawnType::Normal);
    pawns.Set({3, -1}, PawnType::Enemy);
    pawns.Set({2, 5}, PawnType::Normal);
    EXPECT_EQ(BoardRules::NestConversions(pawns), (std::vector<GridCoord>{{2, 0}, {1, 1}}));
}

TEST(BoardRules, DefeatNamesTheFirstEnemyAroundTheFirstDragonfly) {
    // Insertion order would name the enemy at (0, 0), so the expected (2, 0) proves that the
    // search follows the ring around the dragonfly.
    PawnMap pawns = Row({PawnType::Enemy, PawnType::Dragonfly, PawnType::Enemy, PawnType::Dragonfly});
    pawns.Set({1, -1}, PawnType::Enemy);
    // Ring order from (1, 0): (2, 0) first, then (2, -1), (1, -1), (0, 0).
    ASSERT_TRUE(BoardRules::CheckForDefeat(pawns));
    EXPECT_EQ(*BoardRules::CheckForDefeat(pawns), (GridCoord{2, 0}));
    // An enemy two tiles away does not catch, and a board without a dragonfly reports no defeat.
    EXPECT_FALSE(BoardRules::CheckForDefeat(Row({PawnType::Dragonfly, PawnType::Normal, PawnType::Enemy})));
    EXPECT_FALSE(BoardRules::CheckForDefeat(Row({PawnType::Normal, PawnType::Enemy})));
}

TEST(BoardRules, VictoryReadsThePawnOnTheFinish) {
    const PawnMap pawns = Row({PawnType::Normal, PawnType::Dragonfly, PawnType::Enemy});
    EXPECT_TRUE(BoardRules::CheckForVictory(pawns, {1, 0}));
    EXPECT_FALSE(BoardRules::CheckForVictory(pawns, {0, 0}));
    // A finish with no tile under it is answered with false; the lookup must not assume that the
    // position exists.
    EXPECT_FALSE(BoardRules::CheckForVictory(pawns, {9, 9}));
    // Both at once: the caller tests defeat first; the rules report each honestly.
    EXPECT_TRUE(BoardRules::CheckForDefeat(pawns));
}

TEST(BoardRules, ApplyMoveReadsEveryPawnBeforeWritingAny) {
    PawnMap pawns;
    pawns.Set({0, 0}, PawnType::Normal);
    for (const GridCoord d : Brenvik::RotationHelper::neighbourDirections) {
        pawns.Set(d, PawnType::Normal);
    }
    pawns.Set({1, 0}, PawnType::Dragonfly);
    pawns.Set({1, -1}, PawnType::Lock);
    std::vector<GridCoord> rotators;
    // One step moves the pawn at (1, 0) to (1, -1) and the one there to (0, -1). Writing while
    // still reading would put the dragonfly on (1, -1) before the lock was read, and the lock
    // would be lost.
    BoardRules::ApplyMove(pawns, *Brenvik::RotationHelper::HandleRotation(pawns, true, {0, 0}, rotators));
    EXPECT_EQ(*pawns.Find({1, -1}), PawnType::Dragonfly);
    EXPECT_EQ(*pawns.Find({0, -1}), PawnType::Lock);
    EXPECT_EQ(*pawns.Find({1, 0}), PawnType::Normal);
    // The centre and its six neighbours: a move changes types on existing positions and adds none.
    EXPECT_EQ(pawns.Size(), 7u);
}

LevelData Level(std::vector<PawnData> pawns, GridCoord finish) {
    LevelData level;
    level.LevelId = 3;
    level.Finish = finish;
    level.Pawns = std::move(pawns);
    return level;
}

// The second sound level has no dragonfly but does have a pawn at (0, 0), which StartingPawns can
// turn into one. The "no dragonfly" case has nothing at the origin either. Types 7 and -1 lie just
// outside the accepted range on both sides.
TEST(BoardRules, ValidationNamesEachFault) {
    const struct {
        LevelData level;
        const char* fault; // empty for a sound level
    } cases[] = {
        {Level({{{0, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Normal}}, {1, 0}), ""},
        {Level({{{2, 0}, PawnType::Normal}, {{0, 0}, PawnType::Normal}}, {2, 0}), ""},
        {Level({}, {0, 0}), "no tiles"},
        {Level({{{0, 0}, PawnType::Dragonfly}, {{0, 0}, PawnType::Normal}}, {0, 0}), "listed twice"},
        {Level({{{0, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Normal}}, {4, 4}), "finish (4, 4) is not on the board"},
        {Level({{{1, 0}, PawnType::Normal}, {{2, 0}, PawnType::Enemy}}, {1, 0}), "no dragonfly"},
        {Level({{{0, 0}, PawnType::Dragonfly}, {{1, 0}, static_cast<PawnType>(7)}}, {0, 0}), "unknown pawn type 7"},
        {Level({{{0, 0}, PawnType::Dragonfly}, {{1, 0}, static_cast<PawnType>(-1)}}, {0, 0}), "unknown pawn type -1"},
    };
    for (const auto& c : cases) {
        const auto fault = BoardRules::Validate(c.level);
        if (std::string(c.fault).empty()) {
            // The message is evaluated only when the check fails, so an empty optional is not
            // dereferenced here.
            EXPECT_FALSE(fault) << *fault;
            continue;
        }
        ASSERT_TRUE(fault) << c.fault;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
}

TEST(BoardRules, MissingDragonflyTakesThePlaceOfThePawnAtTheOrigin) {
    const auto pawns = BoardRules::StartingPawns(
        Level({{{1, 0}, PawnType::Enemy}, {{0, 0}, PawnType::Nest}, {{2, 0}, PawnType::Normal}}, {2, 0}));
    // Still three pawns: the nest's type is replaced, and no second entry is added for the origin.
    ASSERT_EQ(pawns.Size(), 3u);
    EXPECT_EQ(*pawns.Find({0, 0}), PawnType::Dragonfly);
    EXPECT_EQ((pawns.begin() + 1)->first, (GridCoord{0, 0})) << "keeps its place in table order";
    // With a dragonfly elsewhere on the board, the pawn at the origin keeps its type.
    const auto kept = BoardRules::StartingPawns(Level({{{0, 0}, PawnType::Nest}, {{1, 0}, PawnType::Dragonfly}}, {0, 0}));
    EXPECT_EQ(*kept.Find({0, 0}), PawnType::Nest);
}

} // namespace

/*
 * Plays short games through a PuzzleSession and checks what it adds around the moves: the count,
 * the clock, the win or loss, hints, and the judgement of a chosen tile. Two builders make the
 * levels, and most tests send the same clockwise turn about (0, 0), whose effect depends on the
 * finish and enemy given. A move that is refused comes back as a null pointer, so the tests assert
 * on it before relying on the new position.
 */
#include "brenvik/rules/HexBoard.h"
#include "brenvik/rules/PuzzleSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace Brenvik;
using Status = PuzzleSession::Status;

// A hexagon of radius 2 with the dragonfly at (1, 0); a clockwise turn about (0, 0) carries it
// to (1, -1), next to an enemy at (2, -2).
LevelData Level(GridCoord finish, std::optional<GridCoord> enemy = std::nullopt) {
    LevelData level;
    for (const GridCoord tile : HexBoard::Tiles(2)) {
        const bool isEnemy = enemy && tile == *enemy;
        // The dragonfly is tested first, so an enemy given at (1, 0) would be left out rather than
        // replace it.
        level.Pawns.push_back({tile, tile == GridCoord{1, 0} ? PawnType::Dragonfly : isEnemy ? PawnType::Enemy : PawnType::Normal});
    }
    level.Finish = finish;
    // One is what FewestMoves must report. It is not a limit: the first test plays two moves on
    // this level.
    level.MaxMoves = 1;
    return level;
}

// A hexagon of radius 3, the dragonfly at its left corner, with the pads given.
LevelData Radius3(const std::vector<std::pair<GridCoord, PawnType>>& kinds) {
    LevelData level;
    for (const GridCoord tile : HexBoard::Tiles(3)) {
        level.Pawns.push_back({tile, tile == GridCoord{-3, 0} ? PawnType::Dragonfly : PawnType::Normal});
    }
    // Kinds overwrite the type in place, so the pads keep the order of HexBoard::Tiles whatever
    // the order of the list. A coordinate off the board changes nothing.
    for (PawnData& pawn : level.Pawns) {
        for (const auto& [coord, kind] : kinds) {
            pawn.Type = pawn.GridPosition == coord ? kind : pawn.Type;
        }
    }
    level.Finish = {3, -3};
    return level;
}

const PlayerMove turn{{0, 0}, true};
// Three steps from the dragonfly's start at (1, 0), so the single turn above cannot win by
// accident.
const GridCoord farFinish{-2, 2};

// Two turns carry the dragonfly from (1, 0) over (1, -1) to (0, -1). The refused move must leave
// the count at 2, and the restart, being a step of the history itself, is what the last undo takes
// back.
TEST(PuzzleSession, CountsTheMovesOfTheHistoryAndARestartStartsAgain) {
    PuzzleSession session(Level(farFinish));
    EXPECT_EQ(session.FewestMoves(), 1);
    ASSERT_NE(session.Play(turn), nullptr);
    ASSERT_NE(session.Play(turn), nullptr);
    EXPECT_EQ(session.Play({{2, -2}, true}), nullptr) << "an edge tile has no ring to turn";
    EXPECT_EQ(session.MovesMade(), 2);
    ASSERT_NE(session.Undo(), nullptr);
    EXPECT_EQ(session.MovesMade(), 1);
    ASSERT_NE(session.Redo(), nullptr);
    EXPECT_EQ(session.MovesMade(), 2);
    ASSERT_TRUE(session.Restart());
    EXPECT_EQ(session.MovesMade(), 0);
    EXPECT_FALSE(session.Restart()) << "at the start already";
    ASSERT_NE(session.Undo(), nullptr);
    EXPECT_EQ(session.MovesMade(), 2) << "the restart taken back brings the moves back";
    EXPECT_EQ(session.CurrentStatus(), Status::Playing);
}

// The same turn wins in one case, by landing on (1, -1), and loses in the other, because that tile
// touches the enemy at (2, -2). Of the four ticks, the one after the end is not counted, which
// gives 1, 2 and 3 seconds.
TEST(PuzzleSession, TheClockRunsOnlyWhileTheGameIsInPlay) {
    const struct {
        const char* what;
        LevelData level;
        Status after;
    } cases[] = {{"won", Level({1, -1}), Status::Won}, {"lost", Level(farFinish, GridCoord{2, -2}), Status::Lost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleSession session(c.level);
        session.TickSecond();
        ASSERT_NE(session.Play(turn), nullptr);
        EXPECT_EQ(session.CurrentStatus(), c.after);
        EXPECT_EQ(session.Play({{-1, 0}, true}), nullptr) << "no move after the end";
        session.TickSecond();
        EXPECT_EQ(session.SecondsPlayed(), 1);
        // Taken back, the game goes on and so does its clock; a restart keeps the time played.
        ASSERT_NE(session.Undo(), nullptr);
        EXPECT_EQ(session.CurrentStatus(), Status::Playing);
        session.TickSecond();
        EXPECT_EQ(session.SecondsPlayed(), 2);
        ASSERT_NE(session.Redo(), nullptr);
        session.Restart();
        session.TickSecond();
        EXPECT_EQ(session.SecondsPlayed(), 3);
    }
}

// Asking only sets the state to Searching; the work happens in AdvanceHint, which returns true
// here once the answer is in. ShownHint stays null until the state is Showing.
TEST(PuzzleSession, TheHintIsSearchedInSlicesAndGoesWithTheNextMove) {
    PuzzleSession session(Level({1, -1}));
    session.AskForHint();
    EXPECT_EQ(session.CurrentHintState(), PuzzleSession::HintState::Searching);
    EXPECT_EQ(session.ShownHint(), nullptr);
    EXPECT_TRUE(session.AdvanceHint(1000));
    ASSERT_EQ(session.CurrentHintState(), PuzzleSession::HintState::Showing);
    ASSERT_NE(session.ShownHint(), nullptr);
    // A second session plays the hint, so the first keeps its position and its hint for the checks
    // below.
    PuzzleSession follower(Level({1, -1}));
    ASSERT_NE(follower.Play(*session.ShownHint()), nullptr);
    EXPECT_EQ(follower.CurrentStatus(), Status::Won) << "the hint is the first move of a win";

    // This turn does not touch the dragonfly at (1, 0), two steps from its centre; the hint must
    // go all the same.
    ASSERT_NE(session.Play({{-1, 0}, true}), nullptr);
    EXPECT_EQ(session.CurrentHintState(), PuzzleSession::HintState::None) << "it answered a position that is gone";
    EXPECT_EQ(session.ShownHint(), nullptr);
}

// A hint may be asked for after a loss. The answer is NoWayForward, a finished search, not one
// left in Searching.
TEST(PuzzleSession, AHintFromALostPositionFindsNoWay) {
    PuzzleSession session(Level(farFinish, GridCoord{2, -2}));
    ASSERT_NE(session.Play(turn), nullptr);
    session.AskForHint();
    EXPECT_TRUE(session.AdvanceHint(1000));
    EXPECT_EQ(session.CurrentHintState(), PuzzleSession::HintState::NoWayForward);
}

// An empty list does not mean the tile cannot turn: a plain pad gives one too, though Choose
// grants it a turn. In the edge case (2, 0) has a full ring but its partner (3, 0) has none, so
// the whole chain yields no centres.
TEST(PuzzleSession, ADragTurnsAboutAChainsMembersOrAnyLinkedPad) {
    struct Case {
        const char* what;
        std::vector<std::pair<GridCoord, PawnType>> kinds;
        GridCoord chosen;
        std::vector<GridCoord> centres;
    };
    const Case cases[] = {
        {"a chain that can turn", {{{0, 0}, PawnType::Chain}, {{1, 0}, PawnType::Chain}}, {0, 0}, {{0, 0}, {1, 0}}},
        {"a chain reaching the edge", {{{2, 0}, PawnType::Chain}, {{3, 0}, PawnType::Chain}}, {2, 0}, {}},
        {"a lone chain pad", {{{0, 0}, PawnType::Chain}}, {0, 0}, {}},
        {"links, in table order", {{{1, 1}, PawnType::Link}, {{-1, 0}, PawnType::Link}}, {1, 1}, {{-1, 0}, {1, 1}}},
        {"a plain pad", {}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PuzzleSession(Radius3(c.kinds)).TurnCentres(c.chosen), c.centres);
    }
}

// The edge and a place off the board share the refusal NoRing. The linked pads are filled in only
// when links are the reason, and are compared in order.
TEST(PuzzleSession, AChoiceIsJudgedOnTheStateInPlay) {
    using Refusal = PuzzleSession::Refusal;
    struct Case {
        const char* what;
        std::vector<std::pair<GridCoord, PawnType>> kinds;
        GridCoord chosen;
        std::optional<Refusal> refusal;
        std::vector<GridCoord> linked;
    };
    const Case cases[] = {
        {"a plain pad", {}, {0, 0}, std::nullopt, {}},
        {"a locked pad", {{{0, 0}, PawnType::Lock}}, {0, 0}, Refusal::Locked, {}},
        {"the edge", {}, {3, 0}, Refusal::NoRing, {}},
        {"off the board", {}, {5, 5}, Refusal::NoRing, {}},
        {"links in the ring", {{{1, 0}, PawnType::Link}, {{0, 1}, PawnType::Link}}, {0, 0}, Refusal::Linked, {{1, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PuzzleSession::Choice choice = PuzzleSession(Radius3(c.kinds)).Choose(c.chosen);
        EXPECT_EQ(choice.refusal, c.refusal);
        EXPECT_EQ(choice.linked, c.linked);
        EXPECT_EQ(choice.turn.has_value(), !c.refusal.has_value()) << "a turn only for a tile that may turn";
    }
    // The judgement follows the moves: the lock carried off the centre frees it.
    PuzzleSession session(Radius3({{{1, 0}, PawnType::Lock}}));
    // The turn about (0, 0) carries the lock from (1, 0) to (1, -1) and brings the plain pad of
    // (0, 1) to (1, 0), which may then turn.
    EXPECT_EQ(session.Choose({1, 0}).refusal, Refusal::Locked);
    ASSERT_NE(session.Play(turn), nullptr);
    EXPECT_EQ(session.Choose({1, 0}).refusal, std::nullopt);
}

} // namespace

/*
 * Drives the rules of a Puzzle from a built level through moves, undo, redo and restart, and
 * compares whole board states to show that history loses nothing. Apply, Undo and Redo hand back
 * the step they made or took back, or null when there is none; a finished game takes no further
 * move until something is undone. The later tests cover the solver, which starts from a board
 * state and a finish, the text form of a move, and the pivot a pawn travels around.
 */
#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/HexBoard.h"
#include "brenvik/rules/Puzzle.h"
#include "brenvik/rules/PuzzleSolver.h"
#include "brenvik/rules/RotationHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Brenvik;

// A hexagon of radius 2 around (0, 0): 19 tiles, the inner 7 with full rings.
LevelData Hexagon(const std::vector<std::pair<GridCoord, PawnType>>& kinds, GridCoord finish) {
    LevelData level;
    for (const GridCoord tile : HexBoard::Tiles(2)) {
        level.Pawns.push_back({tile, PawnType::Normal});
    }
    // A later entry for the same tile wins over an earlier one, and a coordinate outside the
    // hexagon is passed over silently.
    for (const auto& [coord, kind] : kinds) {
        for (PawnData& p : level.Pawns) {
            p.Type = p.GridPosition == coord ? kind : p.Type;
        }
    }
    level.Finish = finish;
    return level;
}

// The result of Find is dereferenced unchecked, so c must be a tile of the board.
PawnType KindAt(const Puzzle& puzzle, GridCoord c) { return *puzzle.State().Find(c); }

struct HistoryCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores, as googletest requires.
    std::string name;
    std::vector<std::pair<GridCoord, PawnType>> kinds;
    PlayerMove move;
    std::size_t converted; // pads the nests turn after the move
};

// Holds no state of its own; it only gives the test below its parameter.
class PuzzleHistory : public testing::TestWithParam<HistoryCase> {};

TEST_P(PuzzleHistory, UndoRestoresTheStateExactlyAndRedoMakesTheMoveAgain) {
    const HistoryCase& c = GetParam();
    Puzzle puzzle = Puzzle::FromLevel(Hexagon(c.kinds, {2, -2}));
    // Taken as a copy, so the moves that follow cannot change what the undo is compared with.
    const BoardState before = puzzle.State();
    const PuzzleStep* step = puzzle.Apply(c.move);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->move, c.move);
    EXPECT_EQ(step->converted.size(), c.converted);
    const BoardState after = puzzle.State();
    // A move that changed nothing would let the undo and redo checks below pass without proving
    // anything.
    ASSERT_FALSE(after == before);

    const PuzzleStep* undone = puzzle.Undo();
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->move, c.move);
    EXPECT_EQ(puzzle.State(), before);
    EXPECT_EQ(puzzle.MovesMade(), 0u);
    EXPECT_FALSE(puzzle.CanUndo());
    EXPECT_TRUE(puzzle.CanRedo());

    ASSERT_NE(puzzle.Redo(), nullptr);
    EXPECT_EQ(puzzle.State(), after);
    EXPECT_EQ(puzzle.MovesMade(), 1u);
    EXPECT_FALSE(puzzle.CanRedo());
}

// In the nest case the three tiles around (2, 0) hold enemies already, so the start offers nothing
// to convert. The turn about (1, 0) carries the nest itself to (2, -1), and the enemies to (1, -1)
// and (2, 0). Of the nest's new neighbours only (2, -2) is still plain, hence one conversion.
INSTANTIATE_TEST_SUITE_P(
    EveryMoveKind, PuzzleHistory,
    testing::Values(
        HistoryCase{"Normal", {{{0, 0}, PawnType::Dragonfly}, {{-2, 2}, PawnType::Enemy}}, {{1, -1}, true}, 0},
        // Two links turn their rings together, whichever is the centre.
        HistoryCase{"Link",
                    {{{0, 0}, PawnType::Dragonfly}, {{-1, 0}, PawnType::Link}, {{2, -1}, PawnType::Link},
                     {{1, 1}, PawnType::Enemy}},
                    {{-1, 0}, false},
                    0},
        HistoryCase{"Chain",
                    {{{0, 0}, PawnType::Chain}, {{1, 0}, PawnType::Chain}, {{-1, 1}, PawnType::Dragonfly},
                     {{2, -2}, PawnType::Enemy}},
                    {{0, 0}, true},
                    0},
        // The nest at (2, 0) gains plain pads in its ring once the move carries the enemy away.
        HistoryCase{"NestConversions",
                    {{{-1, 0}, PawnType::Dragonfly}, {{2, 0}, PawnType::Nest}, {{1, 0}, PawnType::Enemy},
                     {{2, -1}, PawnType::Enemy}, {{1, 1}, PawnType::Enemy}},
                    {{1, 0}, true},
                    1}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return info.param.name; });

// The turn about (-1, 0) leaves the nest at (1, 0) where it is, yet the pads around it are
// converted as part of that move. Undoing the move must therefore restore more tiles than the
// turned ring.
TEST(Puzzle, NestConversionsAreUndoneWithTheirMove) {
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Nest},
                                               {{2, 0}, PawnType::Enemy}}, {2, -2}));
    // Around the nest every plain pad turns at once, before any move: the start is as listed.
    const PuzzleStep* step = puzzle.Apply({{-1, 0}, true});
    ASSERT_NE(step, nullptr);
    ASSERT_FALSE(step->converted.empty());
    for (const GridCoord c : step->converted) {
        EXPECT_EQ(KindAt(puzzle, c), PawnType::Enemy);
    }
    puzzle.Undo();
    // The step is read again after the undo, so Undo has to keep it in the history, where a redo
    // would find it as well.
    for (const GridCoord c : step->converted) {
        EXPECT_EQ(*puzzle.Start().Find(c), KindAt(puzzle, c));
    }
    EXPECT_EQ(puzzle.State(), puzzle.Start());
}

// The dragonfly stays at (-1, 0), two steps from the turning centre. The game is lost because the
// enemy arrives beside it, so the loss has to be judged after any move, not just after those that
// carry the dragonfly.
TEST(Puzzle, TheLosingMoveCanBeTakenBackAndPlayContinues) {
    // Turning about (1, -1) clockwise carries the enemy at (1, -2) to (0, -1), next to the dragonfly.
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{-1, 0}, PawnType::Dragonfly}, {{1, -2}, PawnType::Enemy}}, {2, -2}));
    ASSERT_FALSE(puzzle.Lost());
    ASSERT_NE(puzzle.Apply({{1, -1}, true}), nullptr);
    ASSERT_TRUE(puzzle.Lost()) << "the case no longer loses; pick another move";
    // The same move is accepted after the undo below, which shows that the loss alone caused the
    // refusal here.
    EXPECT_EQ(puzzle.Apply({{0, 0}, true}), nullptr) << "a lost game takes no move";
    ASSERT_NE(puzzle.Undo(), nullptr);
    EXPECT_FALSE(puzzle.Lost());
    EXPECT_NE(puzzle.Apply({{0, 0}, true}), nullptr);
}

// A restart from a lost game replaces the losing move instead of following it. With a harmless
// move first, the history becomes that move and the restart, so one undo gives the position before
// the catch with a count of 1.
TEST(Puzzle, RestartFromALostGameDropsTheLosingMove) {
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{-1, 0}, PawnType::Dragonfly}, {{1, -2}, PawnType::Enemy}}, {2, -2}));
    // First lost at once: back to the start with nothing to take back.
    ASSERT_NE(puzzle.Apply({{1, -1}, true}), nullptr);
    ASSERT_TRUE(puzzle.Lost());
    ASSERT_TRUE(puzzle.Restart());
    EXPECT_EQ(puzzle.State(), puzzle.Start());
    EXPECT_FALSE(puzzle.CanUndo());
    // Then lost after a harmless move: undoing the restart leads to the position before the catch.
    ASSERT_NE(puzzle.Apply({{0, 1}, true}), nullptr);
    ASSERT_FALSE(puzzle.Lost());
    const BoardState beforeCatch = puzzle.State();
    ASSERT_NE(puzzle.Apply({{1, -1}, true}), nullptr);
    ASSERT_TRUE(puzzle.Lost()) << "the case no longer loses; pick another move";
    ASSERT_TRUE(puzzle.Restart());
    EXPECT_FALSE(puzzle.Lost());
    ASSERT_NE(puzzle.Undo(), nullptr);
    EXPECT_EQ(puzzle.State(), beforeCatch);
    EXPECT_EQ(puzzle.MovesMade(), 1u);
}

// The results of Apply are not checked one by one; the count of 3 shows that the three moves were
// accepted. Two undos and a redo leave 2, and the new move makes 3 again by taking the place of
// the old third move.
TEST(Puzzle, CountsMovesThroughApplyUndoRedoAndRestart) {
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{0, 0}, PawnType::Dragonfly}}, {2, -2}));
    EXPECT_FALSE(puzzle.CanUndo()) << "nothing to undo at the start";
    EXPECT_EQ(puzzle.Undo(), nullptr);
    EXPECT_EQ(puzzle.Redo(), nullptr);
    puzzle.Apply({{1, 0}, true});
    puzzle.Apply({{-1, 0}, false});
    puzzle.Apply({{0, 1}, true});
    EXPECT_EQ(puzzle.MovesMade(), 3u);
    puzzle.Undo();
    puzzle.Undo();
    EXPECT_EQ(puzzle.MovesMade(), 1u);
    puzzle.Redo();
    EXPECT_EQ(puzzle.MovesMade(), 2u);
    // A new move forgets what could have been redone.
    puzzle.Apply({{0, -1}, true});
    EXPECT_FALSE(puzzle.CanRedo());
    EXPECT_EQ(puzzle.MovesMade(), 3u);
    puzzle.Restart();
    EXPECT_EQ(puzzle.MovesMade(), 0u);
    EXPECT_FALSE(puzzle.CanRedo());
    EXPECT_EQ(puzzle.State(), puzzle.Start());
}

// The count covers the moves since the last restart, while the history keeps those before it. That
// is why undoing the restart brings back 2, and why a step carries a restart flag to tell it from
// a move.
TEST(Puzzle, RestartIsAStepThatUndoTakesBackAndRedoMakesAgain) {
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{0, 0}, PawnType::Dragonfly}}, {2, -2}));
    EXPECT_FALSE(puzzle.Restart()) << "nothing to restart at the start";
    EXPECT_FALSE(puzzle.CanUndo());
    puzzle.Apply({{1, 0}, true});
    puzzle.Apply({{-1, 0}, false});
    const BoardState played = puzzle.State();
    // If the two moves led back to the start, the comparisons with played could not tell a restart
    // from its undo.
    ASSERT_NE(played, puzzle.Start());
    ASSERT_TRUE(puzzle.Restart());
    EXPECT_EQ(puzzle.State(), puzzle.Start());
    EXPECT_EQ(puzzle.MovesMade(), 0u);
    EXPECT_FALSE(puzzle.Restart()) << "a second restart in a row changes nothing";

    const PuzzleStep* undone = puzzle.Undo();
    ASSERT_NE(undone, nullptr);
    EXPECT_TRUE(undone->restart);
    EXPECT_EQ(puzzle.State(), played);
    EXPECT_EQ(puzzle.MovesMade(), 2u);
    const PuzzleStep* redone = puzzle.Redo();
    ASSERT_NE(redone, nullptr);
    EXPECT_TRUE(redone->restart);
    EXPECT_EQ(puzzle.State(), puzzle.Start());

    // Play on after the restart, then back through it move by move to the very start.
    puzzle.Apply({{0, 1}, true});
    EXPECT_EQ(puzzle.MovesMade(), 1u);
    // The history is now two moves, the restart and one more move. The first pair of undos takes
    // back the last move and the restart, the second pair the two opening moves.
    puzzle.Undo();
    puzzle.Undo();
    EXPECT_EQ(puzzle.State(), played);
    puzzle.Undo();
    puzzle.Undo();
    EXPECT_EQ(puzzle.State(), puzzle.Start());
    EXPECT_FALSE(puzzle.CanUndo());
}

// A refused move must leave no step behind, or the next undo would seem to do nothing. The three
// centres fail for different reasons: the kind of pad, an incomplete ring, and no tile at all.
TEST(Puzzle, RefusedMovesLeaveStateAndHistoryAlone) {
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{0, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Lock}}, {2, -2}));
    const BoardState start = puzzle.State();
    const PlayerMove refused[] = {
        {{1, 0}, true},  // a lock does not turn
        {{2, 0}, true},  // an edge tile has no full ring
        {{9, 9}, false}, // off the board
    };
    for (const PlayerMove& move : refused) {
        EXPECT_EQ(puzzle.Apply(move), nullptr) << move.ToText();
    }
    EXPECT_EQ(puzzle.State(), start);
    EXPECT_FALSE(puzzle.CanUndo());
}

TEST(Puzzle, WinningEndsTheGameButCanBeTakenBack) {
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{0, 0}, PawnType::Dragonfly}}, {0, 1}));
    // Clockwise about (1, 0) carries (0, 0) to (0, 1).
    ASSERT_NE(puzzle.Apply({{1, 0}, true}), nullptr);
    EXPECT_TRUE(puzzle.Won());
    // The centre (-1, 0) has a full ring and no lock, so only the win stands in the way of this
    // move.
    EXPECT_EQ(puzzle.Apply({{-1, 0}, true}), nullptr);
    puzzle.Undo();
    EXPECT_FALSE(puzzle.Won());
}

// Both solvers start from the same position, and the puzzle is not played until they are done, so
// the solution fits the state it is applied to. Only the lengths of the two solutions are
// compared, not their moves.
TEST(PuzzleSolver, SolvesFromAnyStateInSlicesAsInOneGo) {
    Puzzle puzzle = Puzzle::FromLevel(Hexagon({{{-2, 0}, PawnType::Dragonfly}, {{0, 1}, PawnType::Enemy}}, {2, -1}));
    PuzzleSolver whole(puzzle.State(), puzzle.Finish());
    ASSERT_EQ(whole.Run(), PuzzleSolver::Status::Solved);
    PuzzleSolver sliced(puzzle.State(), puzzle.Finish());
    int slices = 0;
    // Counts just the calls that end still searching. Any other status leaves the loop, a failure
    // included, so the status is checked afterwards.
    while (sliced.Advance(3) == PuzzleSolver::Status::Searching) {
        ++slices;
    }
    EXPECT_GT(slices, 0) << "the search should need more than one slice of three";
    EXPECT_EQ(sliced.CurrentStatus(), PuzzleSolver::Status::Solved);
    EXPECT_EQ(sliced.Solution().size(), whole.Solution().size());
    // The solution wins when played, and only at its last move.
    for (std::size_t i = 0; i < whole.Solution().size(); ++i) {
        // Checked before each move, since a win that came early would also make the following
        // Apply return null.
        EXPECT_FALSE(puzzle.Won());
        ASSERT_NE(puzzle.Apply(whole.Solution()[i]), nullptr) << whole.Solution()[i].ToText();
    }
    EXPECT_TRUE(puzzle.Won());
}

// The first two cases never call Run: the status is settled on construction when the dragonfly
// stands on the finish or beside an enemy.
TEST(PuzzleSolver, NamesStatesWithNoSearchToMake) {
    const Puzzle won = Puzzle::FromLevel(Hexagon({{{0, 0}, PawnType::Dragonfly}}, {0, 0}));
    EXPECT_EQ(PuzzleSolver(won.State(), won.Finish()).CurrentStatus(), PuzzleSolver::Status::StartsWon);
    const Puzzle lost = Puzzle::FromLevel(Hexagon({{{0, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Enemy}}, {2, -2}));
    EXPECT_EQ(PuzzleSolver(lost.State(), lost.Finish()).CurrentStatus(), PuzzleSolver::Status::StartsLost);
    // Locks all round the dragonfly: nothing can ever carry it away.
    std::vector<std::pair<GridCoord, PawnType>> locked{{{0, 0}, PawnType::Dragonfly}};
    for (const GridCoord d : RotationHelper::neighbourDirections) {
        locked.push_back({d, PawnType::Lock});
    }
    // In a hexagon of radius 2 only the inner seven tiles have full rings. Six of them are locks
    // here, and turning about (0, 0) merely swaps lock for lock, so the search runs out of new
    // positions and must end with an empty solution.
    const Puzzle stuck = Puzzle::FromLevel(Hexagon(locked, {2, -2}));
    PuzzleSolver solver(stuck.State(), stuck.Finish());
    EXPECT_EQ(solver.Run(), PuzzleSolver::Status::Unsolvable);
    EXPECT_TRUE(solver.Solution().empty());
}

struct TextCase {
    std::string text;
    // Empty when the text must be refused.
    std::optional<PlayerMove> move;
};

// Spaces are allowed around the numbers, the comma and the direction, but the comma itself and a
// space before the direction are required. The direction is matched in lower case only, and
// anything after it spoils the text.
TEST(PlayerMove, ReadsItsOwnTextAndNothingElse) {
    const TextCase cases[] = {
        {"0,0 cw", PlayerMove{{0, 0}, true}},
        {"-2,1 ccw", PlayerMove{{-2, 1}, false}},
        {"  3 , -4   cw ", PlayerMove{{3, -4}, true}},
        {"1,2", std::nullopt},
        {"1,2 CW", std::nullopt},
        {"1 2 cw", std::nullopt},
        {"1,2cw", std::nullopt},
        {"1,2 cw x", std::nullopt},
        {"a,2 cw", std::nullopt},
        {"", std::nullopt},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(PlayerMove::Parse(c.text), c.move) << '"' << c.text << '"';
    }
}

TEST(PlayerMove, TextRoundTrips) {
    // The value -2147483647 has ten digits and a sign, one above the lowest 32-bit number, so
    // neither writing nor reading may shorten or overflow it.
    const PlayerMove moves[] = {{{0, 0}, true}, {{-3, 2}, false}, {{12, -7}, true}, {{-2147483647, 5}, false}};
    for (const PlayerMove& move : moves) {
        EXPECT_EQ(PlayerMove::Parse(move.ToText()), move) << move.ToText();
    }
    // The round trip would pass with any format both sides agree on; this fixes the exact text.
    EXPECT_EQ((PlayerMove{{-2, 1}, false}).ToText(), "-2,1 ccw");
}

struct PivotCase {
    std::vector<GridCoord> pivots;
    GridCoord source;
    GridCoord destination;
    // Empty when the pawn slides instead of circling a pivot.
    std::optional<GridCoord> pivot;
};

// With several pivots the destination decides. In the last case (1, 1) touches only (1, 0) while
// (-1, 1) touches only (0, 0), and the answer is (0, 0). A destination that touches both pivots or
// neither gives no pivot.
TEST(RotationHelper, PivotForATravellingPawn) {
    const PivotCase cases[] = {
        {{{0, 0}}, {1, 0}, {0, 1}, GridCoord{0, 0}},            // one pivot: always it
        {{{0, 0}, {1, 0}}, {2, -1}, {2, 0}, GridCoord{1, 0}},   // next to one member only
        {{{0, 0}, {1, 0}}, {0, 1}, {1, -1}, std::nullopt},      // lands next to both: slides
        {{{0, 0}, {1, 0}}, {1, -1}, {3, -1}, std::nullopt},     // lands next to none: slides
        {{{0, 0}, {1, 0}}, {1, 1}, {-1, 1}, GridCoord{0, 0}},   // leaves next to one
    };
    for (const PivotCase& c : cases) {
        EXPECT_EQ(RotationHelper::PivotFor(c.pivots, c.source, c.destination), c.pivot);
    }
}

} // namespace

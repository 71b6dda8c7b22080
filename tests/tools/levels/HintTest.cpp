/*
 * Checks that the first move of a PuzzleSolver solution is a good hint, both from the start of the
 * shipped levels and from states reached by random play. Optimum solves a state and gives its
 * distance to the finish. ExpectHintIsOptimal plays the hinted move through Puzzle and solves
 * again, so the solver's answer is tested against the game's rules as well as against its own
 * count.
 */
#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/Puzzle.h"
#include "brenvik/rules/PuzzleSolver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Brenvik;

constexpr int levelCount = 60;

// A level that cannot be read marks the test as failed but does not stop it; the caller then goes
// on with a default LevelData.
LevelData ReadLevel(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", index);
    std::ifstream in(std::string(BRENVIK_DATA_DIR) + "/levels/" + name);
    std::stringstream text;
    text << in.rdbuf();
    const LevelReadResult read = LevelJson::Read(text.str(), name);
    EXPECT_TRUE(read.level) << read.error;
    return read.level.value_or(LevelData{});
}

// The fewest moves to the finish from the puzzle's state, or -1 when there is no way.
int Optimum(const Puzzle& puzzle) {
    PuzzleSolver solver(puzzle.State(), puzzle.Finish());
    const PuzzleSolver::Status status = solver.Run();
    if (status == PuzzleSolver::Status::StartsWon) {
        return 0;
    }
    return status == PuzzleSolver::Status::Solved ? static_cast<int>(solver.Solution().size()) : -1;
}

// The hint's move from here must be legal and lower the optimum by exactly one.
void ExpectHintIsOptimal(Puzzle puzzle, const std::string& where) {
    const int before = Optimum(puzzle);
    ASSERT_GT(before, 0) << where;
    PuzzleSolver hint(puzzle.State(), puzzle.Finish());
    ASSERT_EQ(hint.Run(), PuzzleSolver::Status::Solved) << where;
    const PlayerMove move = hint.Solution().front();
    ASSERT_NE(puzzle.Apply(move), nullptr) << where << ": " << move.ToText();
    EXPECT_FALSE(puzzle.Lost()) << where << ": " << move.ToText();
    EXPECT_EQ(Optimum(puzzle), before - 1) << where << ": " << move.ToText();
}

// A test a level, so a parallel run can spread the hard ones.
class HintFromTheStart : public testing::TestWithParam<int> {};

TEST_P(HintFromTheStart, OfEveryLevelIsOptimal) {
    const int i = GetParam();
    const LevelData level = ReadLevel(i);
    const Puzzle puzzle = Puzzle::FromLevel(level);
    // MaxMoves must be the true optimum, not just a limit that can be met.
    EXPECT_EQ(Optimum(puzzle), level.MaxMoves) << "level " << i;
    ExpectHintIsOptimal(puzzle, "level " + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(Hint, HintFromTheStart, testing::Range(0, levelCount),
    [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

// Any move a player could make: every full-ring centre, both ways, that the rules allow.
std::vector<PlayerMove> LegalMoves(const Puzzle& puzzle) {
    std::vector<PlayerMove> moves;
    std::vector<GridCoord> pivots;
    for (const GridCoord c : puzzle.State().Layout().Centres()) {
        for (const bool clockwise : {true, false}) {
            // Plan tells whether the move is allowed without playing it; pivots is just the place
            // it writes to.
            if (puzzle.Plan({c, clockwise}, pivots)) {
                moves.push_back({c, clockwise});
            }
        }
    }
    return moves;
}

TEST(Hint, FromStatesAfterRandomMovesIsOptimalOrSaysThereIsNoWay) {
    // A fixed seed, and a plain remainder below instead of a standard distribution, whose results
    // differ between libraries, so the random picks repeat.
    std::mt19937 random(12);
    int hinted = 0;
    // Every third level, 20 in all, with up to three moves played in each.
    for (int i = 0; i < levelCount; i += 3) {
        Puzzle puzzle = Puzzle::FromLevel(ReadLevel(i));
        for (int m = 0; m < 3 && !puzzle.Won() && !puzzle.Lost(); ++m) {
            const std::vector<PlayerMove> moves = LegalMoves(puzzle);
            ASSERT_FALSE(moves.empty()) << "level " << i;
            puzzle.Apply(moves[random() % moves.size()]);
        }
        if (puzzle.Won() || puzzle.Lost()) {
            continue;
        }
        const std::string where = "level " + std::to_string(i) + " after " + std::to_string(puzzle.MovesMade()) + " moves";
        PuzzleSolver hint(puzzle.State(), puzzle.Finish());
        const PuzzleSolver::Status status = hint.Run();
        // Random play can close off the finish. That is a valid answer as long as no solution
        // comes with it.
        if (status == PuzzleSolver::Status::Unsolvable) {
            EXPECT_TRUE(hint.Solution().empty()) << where;
            continue;
        }
        ++hinted;
        ExpectHintIsOptimal(puzzle, where);
    }
    EXPECT_GT(hinted, 5) << "too few random states were left playable to test the hint";
}

} // namespace

#include "Solver.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/levelio/PuzzleCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace Brenvik;
using namespace Brenvik::Levels;

// A level read from its code plays as the level did: the solver finds the same fewest moves,
// also when the level listed its tiles in another order than the code's rows.
class PuzzleCodeSolve : public testing::TestWithParam<int> {};

TEST_P(PuzzleCodeSolve, ADecodedLevelHasItsFewestMoves) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", GetParam());
    std::ifstream in(std::string(BRENVIK_DATA_DIR) + "/levels/" + name);
    std::stringstream text;
    text << in.rdbuf();
    const LevelReadResult read = LevelJson::Read(text.str(), name);
    ASSERT_TRUE(read.level) << read.error;
    LevelData listed = *read.level;
    std::reverse(listed.Pawns.begin(), listed.Pawns.end());
    const LevelReadResult decoded = PuzzleCode::Decode(PuzzleCode::Encode(listed));
    ASSERT_TRUE(decoded.level) << decoded.error;
    // The code keeps rows, not this listing: the level comes back as the file lists it.
    EXPECT_EQ(decoded.level->Pawns, read.level->Pawns);
    for (const LevelData& level : {listed, *decoded.level}) {
        const SolveResult solved = Solver::Solve(level);
        ASSERT_EQ(solved.outcome, SolveResult::Outcome::Solved) << solved.Describe();
        EXPECT_EQ(static_cast<int>(solved.moves.size()), read.level->MaxMoves);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PuzzleCodeSolve, testing::Range(0, 60), [](const testing::TestParamInfo<int>& info) {
    return "level" + std::to_string(info.param);
});

} // namespace

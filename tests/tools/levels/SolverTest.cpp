/*
 * Checks the solver from three sides: hand-built boards with known answers, generated boards where
 * its search must agree with an exhaustive survey, and a replay of its moves through the game's
 * own rules. Board builds the small levels, and ReplayWins walks a solution turn by turn, so a
 * mismatch between solver and rules shows up even when the move count is right. The last two tests
 * cover the shape check and the level report, matching fragments of the text they return, so
 * rewording those messages can break them.
 */
#include "Generator.h"
#include "LevelCheck.h"
#include "Solver.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/LevelShapes.h"
#include "brenvik/rules/RotationHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Brenvik;
using namespace Brenvik::Levels;
using Outcome = SolveResult::Outcome;

// Fills the whole shape with Normal pawns first, then overrides single cells from the list. A
// coordinate outside the shape matches no pawn and is dropped without a word, and if one is listed
// twice the later entry wins. LevelId and MaxMoves keep their defaults, so a test that writes the
// level out sets them itself.
LevelData Board(const std::string& shape, const std::vector<std::pair<GridCoord, PawnType>>& kinds, GridCoord finish) {
    LevelData level;
    for (const GridCoord c : Generator::Shape(shape)) {
        level.Pawns.push_back({c, PawnType::Normal});
    }
    for (const auto& [coord, type] : kinds) {
        for (PawnData& p : level.Pawns) {
            p.Type = p.GridPosition == coord ? type : p.Type;
        }
    }
    level.Finish = finish;
    return level;
}

// Plays a solution through the rules the game uses and reports whether it wins exactly at its
// last move without being caught on the way.
bool ReplayWins(const LevelData& level, const std::vector<SolutionMove>& moves) {
    auto pawns = BoardRules::StartingPawns(level);
    std::vector<GridCoord> rotators;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // An empty result means the rules refuse this turn, so the solver proposed a move the game
        // would not make.
        const auto move = RotationHelper::HandleRotation(pawns, moves[i].clockwise, moves[i].centre, rotators);
        if (!move) {
            return false;
        }
        BoardRules::ApplyMove(pawns, *move);
        // Nests are converted after the move and before the defeat check, so an enemy hatched by
        // this very turn can already catch the dragonfly.
        for (const GridCoord c : BoardRules::NestConversions(pawns)) {
            pawns.Set(c, PawnType::Enemy);
        }
        // Defeat is tested before victory: reaching the finish next to an enemy counts as a loss.
        if (BoardRules::CheckForDefeat(pawns)) {
            return false;
        }
        // Winning must coincide with the last move. With three moves the check has to be false
        // after the first two and true after the third; an earlier win would mean the solution is
        // longer than needed.
        if (BoardRules::CheckForVictory(pawns, level.Finish) != (i + 1 == moves.size())) {
            return false;
        }
    }
    // An empty list also ends here without any check, which is why the callers replay only after
    // seeing Outcome::Solved.
    return true;
}

// For the outcomes other than Solved the expected move count is 0, as there is no solution to
// return.
struct KnownCase {
    const char* name;
    LevelData level;
    Outcome outcome;
    std::size_t moves;
};

// On hex:1 the six outer cells form one ring round the single centre, and a turn shifts them one
// place. From (1, 0) the cell (0, 1) is the next place, hence 1 move, while (-1, 0) lies opposite,
// three places away in either direction, hence 3.
std::vector<KnownCase> KnownCases() {
    using P = PawnType;
    return {
        {"one turn the short way", Board("hex:1", {{{1, 0}, P::Dragonfly}}, {0, 1}), Outcome::Solved, 1},
        {"half way round the ring", Board("hex:1", {{{1, 0}, P::Dragonfly}}, {-1, 0}), Outcome::Solved, 3},
        {"a lock blocks the one centre between", Board("hex:2", {{{-2, 2}, P::Dragonfly}, {{-1, 1}, P::Lock}}, {-2, 1}),
         Outcome::Solved, 2},
        {"a nest makes the short way fatal", Board("hex:2", {{{-2, 0}, P::Dragonfly}, {{-1, 1}, P::Nest}}, {0, -2}),
         Outcome::Solved, 3},
        {"linked rings turn together",
         Board("hex:3", {{{3, -2}, P::Dragonfly}, {{-1, 1}, P::Link}, {{2, -1}, P::Link}}, {2, -2}),
         Outcome::Solved, 1},
        {"a chain group carries the dragonfly round its outline",
         Board("hex:3", {{{0, 1}, P::Dragonfly}, {{0, 0}, P::Chain}, {{1, 0}, P::Chain}, {{0, 2}, P::Lock}}, {1, 1}),
         Outcome::Solved, 1},
        {"the dragonfly on the only centre never moves", Board("hex:1", {{{0, 0}, P::Dragonfly}}, {1, 0}),
         Outcome::Unsolvable, 0},
        {"starts on the finish", Board("hex:1", {{{1, 0}, P::Dragonfly}}, {1, 0}), Outcome::StartsWon, 0},
        {"starts next to an enemy", Board("hex:1", {{{1, 0}, P::Dragonfly}, {{0, 0}, P::Enemy}}, {0, 1}),
         Outcome::StartsLost, 0},
        {"a missing dragonfly starts at the origin", Board("hex:2", {}, {1, 0}), Outcome::Solved, 1},
    };
}

TEST(Solver, FindsTheKnownOptimaAndOutcomes) {
    for (const auto& c : KnownCases()) {
        const SolveResult r = Solver::Solve(c.level);
        EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.Describe();
        EXPECT_EQ(r.moves.size(), c.moves) << c.name;
        if (r.outcome == Outcome::Solved) {
            EXPECT_TRUE(ReplayWins(c.level, r.moves)) << c.name;
        }
    }
}

// The free board is the control: it proves that one turn reaches the finish. The guarded board
// differs by a single enemy, so a solver that took the arrival for a win would still answer 1.
TEST(Solver, ArrivingNextToAnEnemyIsALossNotAWin) {
    using P = PawnType;
    // The one turn that reaches (0, 1) lands beside the enemy at (0, 2), which that turn leaves
    // where it is.
    const LevelData free = Board("hex:2", {{{1, 0}, P::Dragonfly}}, {0, 1});
    ASSERT_EQ(Solver::Solve(free).moves.size(), 1u);
    const LevelData guarded = Board("hex:2", {{{1, 0}, P::Dragonfly}, {{0, 2}, P::Enemy}}, {0, 1});
    const SolveResult r = Solver::Solve(guarded);
    ASSERT_EQ(r.outcome, Outcome::Solved);
    EXPECT_GT(r.moves.size(), 1u);
    EXPECT_TRUE(ReplayWins(guarded, r.moves));
}

TEST(Solver, AStarAgreesWithTheFullBreadthFirstSurvey) {
    const std::vector<std::pair<std::string, GeneratorOptions>> kinds = {
        {"enemies", [] { GeneratorOptions o; o.pieces.enemies = 3; return o; }()},
        {"locks", [] { GeneratorOptions o; o.pieces.locks = 2; o.pieces.enemies = 1; return o; }()},
        {"links", [] { GeneratorOptions o; o.pieces.links = 2; o.pieces.enemies = 1; return o; }()},
        {"chains", [] { GeneratorOptions o; o.pieces.chainGroups = 1; o.pieces.chainSize = 3; o.pieces.enemies = 1; return o; }()},
        {"nests", [] { GeneratorOptions o; o.pieces.nests = 1; o.pieces.enemies = 1; return o; }()},
    };
    // The pair is copied, not referenced, so the common settings below can be written into it
    // while the table stays const.
    for (auto [name, options] : kinds) {
        options.shape = Generator::Shape("rect:5:4");
        options.minMoves = 1;
        options.maxMoves = 5;
        options.minDistance = 1;
        options.count = 3;
        options.tries = 100;
        options.requireEffect = false;
        const auto candidates = Generator::Generate(options);
        // Without this an empty result would skip the inner loop and the kind would pass untested.
        EXPECT_FALSE(candidates.empty()) << name;
        for (const Candidate& candidate : candidates) {
            const SolveResult r = Solver::Solve(candidate.level);
            ASSERT_EQ(r.outcome, Outcome::Solved) << name;
            SolveLimits limits;
            // Candidates need at most 5 moves, so a survey 8 deep has room to reach every finish.
            limits.maxDepth = 8;
            const DepthSurvey survey = Solver::SurveyDragonfly(candidate.level, limits);
            // Stops here if the survey missed the finish, since the lookup below needs the entry.
            ASSERT_TRUE(survey.firstReached.count(candidate.level.Finish)) << name;
            // Three independent counts must meet: the length of the solver's answer, the depth at
            // which the survey first reached the finish, and the MaxMoves the generator stored.
            EXPECT_EQ(static_cast<int>(r.moves.size()), survey.firstReached.at(candidate.level.Finish)) << name;
            EXPECT_EQ(static_cast<int>(r.moves.size()), candidate.level.MaxMoves) << name;
            EXPECT_TRUE(ReplayWins(candidate.level, r.moves)) << name;
        }
    }
}

TEST(LevelShapes, FlagsPocketsAndOverlappingLinkRings) {
    using P = PawnType;
    const GridCoord finish{-3, 3};
    EXPECT_FALSE(LevelShapes::FindUnsettledShape(Board("hex:3", {{{0, 0}, P::Chain}, {{1, 0}, P::Chain}, {{-2, 0}, P::Link}}, finish)));
    EXPECT_FALSE(LevelShapes::FindUnsettledShape(Board("hex:3", {{{-2, 0}, P::Link}, {{1, 0}, P::Link}}, finish)))
        << "rings three apart do not touch";
    // These chains fill five of the six cells round (0, 0) and leave just (0, 1) open, which makes
    // the centre a pocket.
    const auto pocket = LevelShapes::FindUnsettledShape(
        Board("hex:3", {{{1, 0}, P::Chain}, {{0, -1}, P::Chain}, {{1, -1}, P::Chain}, {{-1, 1}, P::Chain}, {{-1, 0}, P::Chain}}, finish));
    ASSERT_TRUE(pocket);
    EXPECT_NE(pocket->find("pocket"), std::string::npos) << *pocket;
    EXPECT_TRUE(LevelShapes::FindUnsettledShape(Board("hex:3", {{{1, 0}, P::Chain}, {{-1, 0}, P::Chain}}, finish)))
        << "two chains on opposite sides of a pad";
    // Two apart, the rings of both links contain (0, 0), and the message has to name that shared
    // cell.
    const auto links = LevelShapes::FindUnsettledShape(Board("hex:3", {{{-1, 0}, P::Link}, {{1, 0}, P::Link}}, finish));
    ASSERT_TRUE(links);
    EXPECT_NE(links->find("(0, 0)"), std::string::npos) << *links;
}

// One level is changed step by step, and each change stays for the checks after it. The text in
// sound was written before any change, so the wrong-id check sees an otherwise correct level.
TEST(LevelCheck, PassesASoundLevelAndNamesEachFault) {
    LevelData level = Board("hex:1", {{{1, 0}, PawnType::Dragonfly}}, {-1, 0});
    level.LevelId = 7;
    level.MaxMoves = 3;
    const std::string sound = LevelJson::Write(level);
    const LevelReport good = LevelCheck::Check(sound, "level07.json", 7);
    EXPECT_TRUE(good.passed) << good.line;
    // rfind from position 0 compared with 0 is a prefix test, so the rest of the line may vary.
    EXPECT_EQ(good.line.rfind("level07.json: ok, 3 moves", 0), 0u) << good.line;

    const LevelReport wrongId = LevelCheck::Check(sound, "level08.json", 8);
    EXPECT_FALSE(wrongId.passed);
    EXPECT_NE(wrongId.line.find("LevelId is 7"), std::string::npos) << wrongId.line;

    level.MaxMoves = 4;
    const LevelReport wrongMoves = LevelCheck::Check(LevelJson::Write(level), "level07.json", 7);
    EXPECT_FALSE(wrongMoves.passed);
    EXPECT_NE(wrongMoves.line.find("the optimum is 3"), std::string::npos) << wrongMoves.line;

    // MaxMoves is still the wrong 4 here, yet the report has to name the start on the finish.
    level.Finish = {1, 0};
    const LevelReport won = LevelCheck::Check(LevelJson::Write(level), "level07.json", 7);
    EXPECT_FALSE(won.passed);
    EXPECT_NE(won.line.find("starts on the finish"), std::string::npos) << won.line;

    const LevelReport broken = LevelCheck::Check("{", "level07.json", 7);
    EXPECT_FALSE(broken.passed);
    EXPECT_EQ(broken.line, "level07.json: FAILED: the text is not valid JSON");
}

} // namespace

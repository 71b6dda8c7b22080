/*
 * Plays moves by tap and drag, then takes them back, replays them, asks for hints or restarts, and
 * checks the rules' state as well as what the board shows. The usual path is to tap a centre, drag
 * round it, let the pawns settle and compare snapshots from before and after. A plain undo travels
 * over frames and waits for pawns still moving, while undoing a defeat and restarting are checked
 * without a frame in between. A restart is itself a step in the history, so undo and redo pass
 * over it.
 */
#include "PuzzleScene.h"

#include "brenvik/rules/PuzzleSolver.h"
#include "brenvik/rules/RotationHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace PuzzleTest;
using Brenvik::BrenvikMaster;

// Where every pawn stands in the world, by running number, so a pawn that went back to the
// wrong tile is caught even when the kinds alone would match.
std::vector<std::pair<int, Engine::Vector3>> Places(const PuzzleScene& scene) {
    // Numbers run on from scene to scene, so lists compare usefully only when both come from the
    // same scene.
    std::vector<std::pair<int, Engine::Vector3>> places;
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        places.emplace_back(pawn->Index(), pawn->Transform().Position());
    }
    return places;
}

// The same pawns on the same tiles, each within a hair of its place.
bool SamePlaces(const std::vector<std::pair<int, Engine::Vector3>>& a, const std::vector<std::pair<int, Engine::Vector3>>& b) {
    // Checked first because the loop below indexes both lists by the length of the first.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Numbers must match exactly, while positions may differ by up to 0.01 units to allow for
        // rounding.
        if (a[i].first != b[i].first || Engine::Vector3::Distance(a[i].second, b[i].second) > 0.01f) {
            return false;
        }
    }
    return true;
}

struct UndoCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    std::map<std::pair<int, int>, PawnType> kinds;
    // The tile that is tapped and then dragged round.
    GridCoord centre;
};

class BoardUndo : public testing::TestWithParam<UndoCase> {};

TEST_P(BoardUndo, TakesTheMoveBackWholeOnScreenAndReplaysIt) {
    PuzzleScene scene{HexLevel(2, {2, -2}, GetParam().kinds)};
    scene.Load();
    const auto kindsBefore = scene.Snapshot();
    const auto placesBefore = Places(scene);
    EXPECT_FALSE(scene.master->CanUndo()) << "nothing to take back at the start";
    EXPECT_FALSE(scene.master->Undo());

    scene.Tap(GetParam().centre);
    // The drag goes past the 30 degrees at which a move is made and on to about 41, yet only one
    // move may come of it.
    scene.DragAround(GetParam().centre, 40.0f);
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    scene.RunUntilSettled();
    const auto kindsAfter = scene.Snapshot();
    const auto placesAfter = Places(scene);
    // Without a visible change, the comparisons after the undo would pass even if the undo did
    // nothing.
    ASSERT_FALSE(SamePlaces(placesAfter, placesBefore));

    int undone = 0;
    // The subscription is kept in a local so that the listener stays connected until the test
    // ends. The count is read before any frame runs, so the event must be raised within Undo
    // itself.
    const Engine::Subscription counting = scene.master->Undone.AddListener([&] { ++undone; });
    ASSERT_TRUE(scene.master->Undo());
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(scene.master->AllowsInput()) << "input waits while the pawns travel back";
    EXPECT_FALSE(scene.board->AllPawnsHaveStopped());
    scene.RunUntilSettled();
    EXPECT_EQ(scene.Snapshot(), kindsBefore);
    EXPECT_TRUE(SamePlaces(Places(scene), placesBefore));
    // The screen and the rules are separate records of the position; this checks that the rules
    // went back too.
    EXPECT_EQ(scene.master->Session().GetPuzzle().State(), scene.master->Session().GetPuzzle().Start());

    ASSERT_TRUE(scene.master->Redo());
    EXPECT_EQ(scene.moveFrames.size(), 2u) << "a replayed move counts as a move";
    scene.RunUntilSettled();
    EXPECT_EQ(scene.Snapshot(), kindsAfter);
    EXPECT_TRUE(SamePlaces(Places(scene), placesAfter));
}

// Each case turns round the origin of the same board with other pads on it. The second link pad
// lies two tiles out, off the ring being turned, while the second chain pad lies on the ring.
INSTANTIATE_TEST_SUITE_P(
    EveryMoveKind, BoardUndo,
    testing::Values(UndoCase{"Normal", {{{-2, 0}, PawnType::Dragonfly}}, origin},
                    UndoCase{"Link", {{{-2, 0}, PawnType::Dragonfly}, {{0, 0}, PawnType::Link}, {{-1, 2}, PawnType::Link}}, origin},
                    UndoCase{"Chain", {{{-2, 0}, PawnType::Dragonfly}, {{0, 0}, PawnType::Chain}, {{1, 0}, PawnType::Chain}}, origin},
                    UndoCase{"NestConversions",
                             {{{-2, 0}, PawnType::Dragonfly}, {{1, 1}, PawnType::Nest}, {{2, 0}, PawnType::Lock}},
                             origin}),
    [](const testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

TEST(BoardUndoNests, ARevertedConversionTakesTheComingEnemyWithIt) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 1}, PawnType::Nest}})};
    scene.Load();
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    scene.RunUntilSettled();
    // The pad at (0, 2) is next to the nest but not on the ring round the origin, so it stays in
    // place and the pointer still means the same pawn after the undo.
    Brenvik::Pawn* converted = scene.PawnAt({0, 2});
    ASSERT_EQ(converted->Type(), PawnType::Enemy);
    ASSERT_TRUE(scene.master->Undo());
    // The kind goes back at once, before any frame has run.
    EXPECT_EQ(converted->Type(), PawnType::Normal);
    // The enemy the nest had sent would have arrived 1.7 s after the move: it never does.
    scene.runtime.RunFrames(150);
    // These two checks mean something only if the frames above span more than the enemy's travel
    // time; with fewer, it would merely not have arrived yet.
    EXPECT_EQ(converted->GetEnemyModel(), nullptr);
    EXPECT_FALSE(scene.enemies->IsRegistered(converted->Index()));
}

TEST(BoardUndoTiming, AnUndoAskedWhilePawnsTravelHappensOnceTheyStop) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}})};
    scene.Load();
    const auto before = scene.Snapshot();
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    // No frames run after the drag, and this makes sure the move is still under way; otherwise the
    // undo would not have to wait.
    ASSERT_FALSE(scene.board->AllPawnsHaveStopped());
    // True here means that the undo was accepted, not that it has happened.
    ASSERT_TRUE(scene.master->Undo());
    EXPECT_TRUE(scene.master->Session().GetPuzzle().CanUndo()) << "not yet: the move is still travelling";
    // The first call waits for the move to end and the second for the pawns to travel back. If the
    // first already covers both, the second runs no frames.
    scene.RunUntilSettled();
    scene.RunUntilSettled();
    EXPECT_FALSE(scene.master->Session().GetPuzzle().CanUndo());
    EXPECT_EQ(scene.Snapshot(), before);
}

TEST(BoardHint, ShowsTheSolversFirstMoveUntilTheMoveIsMadeOrTimeRunsOut) {
    // Dragonfly at (1, 0): one clockwise turn round (0, 0) puts it on the finish (1, -1).
    PuzzleScene scene{HexLevel(2, {1, -1}, {{{1, 0}, PawnType::Dragonfly}, {{-2, 2}, PawnType::Enemy}})};
    scene.Load();
    EXPECT_EQ(scene.master->ShownHint(), nullptr);
    ASSERT_TRUE(scene.master->ShowHint());
    // The search takes place over frames, so the loop runs until the state changes and gives up
    // after 30.
    for (int i = 0; i < 30 && scene.master->CurrentHintState() == BrenvikMaster::HintState::Searching; ++i) {
        scene.runtime.RunFrame();
    }
    ASSERT_NE(scene.master->ShownHint(), nullptr);
    // A second solver works on the same position, so the comparison relies on equal input giving
    // the same first move.
    Brenvik::PuzzleSolver solver(scene.master->Session().GetPuzzle().State(), scene.master->Session().GetPuzzle().Finish());
    ASSERT_EQ(solver.Run(), Brenvik::PuzzleSolver::Status::Solved);
    EXPECT_EQ(*scene.master->ShownHint(), solver.Solution().front());

    // It fades after its seconds ...
    scene.runtime.RunFor(BrenvikMaster::hintSeconds + 0.1);
    EXPECT_EQ(scene.master->ShownHint(), nullptr);
    // ... or with the next move.
    scene.master->ShowHint();
    scene.runtime.RunFrames(5);
    ASSERT_NE(scene.master->ShownHint(), nullptr);
    scene.Tap(origin);
    // The hint's move is clockwise, and this drag goes the other way, taking the dragonfly to (0,
    // 1) instead of the finish. So a move other than the hinted one clears the hint too.
    scene.DragAround(origin, -40.0f);
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    EXPECT_EQ(scene.master->CurrentHintState(), BrenvikMaster::HintState::None);
}

TEST(BoardHint, SaysSoWhenNoWayToWinIsLeft) {
    // Locks all round the dragonfly: no move can ever carry it away.
    std::map<std::pair<int, int>, PawnType> kinds{{{0, 0}, PawnType::Dragonfly}};
    for (const GridCoord d : Brenvik::RotationHelper::neighbourDirections) {
        // The dragonfly stands at (0, 0), so each direction is also the coordinate of a neighbour.
        kinds[{d.x, d.y}] = PawnType::Lock;
    }
    PuzzleScene scene{HexLevel(2, {2, -2}, kinds)};
    scene.Load();
    int changes = 0;
    // Connected before the hint is asked for, so that the change to searching is counted.
    const Engine::Subscription counting = scene.master->HintChanged.AddListener([&] { ++changes; });
    ASSERT_TRUE(scene.master->ShowHint());
    scene.runtime.RunFrames(30);
    EXPECT_EQ(scene.master->CurrentHintState(), BrenvikMaster::HintState::NoWayForward);
    EXPECT_EQ(scene.master->ShownHint(), nullptr);
    EXPECT_EQ(changes, 2) << "searching, then no way forward";
}

} // namespace

namespace {

TEST(BoardUndoDefeat, TakesBackTheFatalMoveAndPlayGoesOn) {
    // Clockwise round (1, -1) carries the enemy at (1, -2) to (0, -1), beside the dragonfly.
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-1, 0}, PawnType::Dragonfly}, {{1, -2}, PawnType::Enemy}})};
    scene.Load();
    const auto start = scene.Snapshot();
    EXPECT_FALSE(scene.master->CanUndoDefeat());
    scene.Tap({1, -1});
    scene.DragAround({1, -1}, 40.0f);
    // The loss is known as soon as the drag has made the move, with no frame run; the pop-up
    // follows later.
    ASSERT_TRUE(scene.master->HasGameEnded());
    ASSERT_TRUE(scene.master->Session().GetPuzzle().Lost()) << "the case no longer loses; pick another move";
    EXPECT_FALSE(scene.master->Undo()) << "an ended game takes no plain undo";
    scene.runtime.RunFor(2.0);
    ASSERT_EQ(scene.lostFrames.size(), 1u);

    // Unlike the plain undo, this is checked with no frames in between: input is open and the
    // board already stands at the start.
    ASSERT_TRUE(scene.master->UndoDefeat());
    EXPECT_FALSE(scene.master->HasGameEnded());
    EXPECT_TRUE(scene.master->AllowsInput());
    EXPECT_EQ(scene.Snapshot(), start);
    EXPECT_FALSE(scene.master->Session().GetPuzzle().CanUndo());
    // The fatal move is not forgotten; it can still be replayed.
    EXPECT_TRUE(scene.master->Session().GetPuzzle().CanRedo());
    EXPECT_FALSE(scene.master->UndoDefeat()) << "only once, and only after a defeat";
    // Waits as long as the first pop-up was given, so one still pending would show itself here.
    scene.runtime.RunFor(2.0);
    EXPECT_EQ(scene.lostFrames.size(), 1u) << "the taken-back catch shows no second pop-up";

    // Play goes on: another move is made and counts.
    scene.Tap({0, 0});
    // This turn takes the dragonfly from (-1, 0) to (-1, 1), away from the enemy at (1, -2), so
    // the game neither ends nor is lost again.
    scene.DragAround({0, 0}, 40.0f);
    EXPECT_EQ(scene.moveFrames.size(), 2u);
    EXPECT_FALSE(scene.master->HasGameEnded());
}

} // namespace

namespace {

TEST(BoardRestart, StandsAtTheStartInPlaceAndUndoBringsThePositionBack) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 1}, PawnType::Nest}})};
    scene.Load();
    const auto start = scene.Snapshot();
    EXPECT_FALSE(scene.master->Restart()) << "nothing to restart before a move";
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    scene.RunUntilSettled();
    const auto played = scene.Snapshot();
    // The turn itself only trades plain pads, which a snapshot can't tell apart. The difference
    // comes from the nest, which makes an enemy of the pad at (0, 2); without a nest in the level
    // this would fail.
    ASSERT_NE(played, start);
    ASSERT_EQ(scene.master->MovesMade(), 1);

    int restarts = 0;
    int undone = 0;
    const Engine::Subscription restarting = scene.master->Restarted.AddListener([&] { ++restarts; });
    const Engine::Subscription undoing = scene.master->Undone.AddListener([&] { ++undone; });
    ASSERT_TRUE(scene.master->Restart());
    EXPECT_EQ(restarts, 1);
    // Checked with no frame run, so the pads must be back within the call and not travel there.
    EXPECT_EQ(scene.Snapshot(), start) << "the pads on screen as at the start";
    EXPECT_EQ(scene.master->MovesMade(), 0);
    EXPECT_TRUE(scene.master->AllowsInput());
    EXPECT_EQ(scene.moveFrames.size(), 1u) << "a restart is no move";

    ASSERT_TRUE(scene.master->Undo());
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(scene.Snapshot(), played);
    // The move count follows the position: 0 after the restart and 1 again once it is undone.
    EXPECT_EQ(scene.master->MovesMade(), 1);
    EXPECT_TRUE(scene.master->CanRedo());
    ASSERT_TRUE(scene.master->Redo());
    // Redoing repeats the restart and not a move, so Restarted is raised a second time while
    // Undone is not.
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(scene.Snapshot(), start);
    // The restart was the last step in the history, so nothing is left to replay after it.
    EXPECT_FALSE(scene.master->CanRedo());
    // The rebuilt board plays on.
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    EXPECT_EQ(scene.moveFrames.size(), 2u);
}

TEST(BoardRestart, FromTheLosePopupPlayGoesOnFromTheStart) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-1, 0}, PawnType::Dragonfly}, {{1, -2}, PawnType::Enemy}})};
    scene.Load();
    const auto start = scene.Snapshot();
    scene.Tap({1, -1});
    scene.DragAround({1, -1}, 40.0f);
    ASSERT_TRUE(scene.master->Session().GetPuzzle().Lost()) << "the case no longer loses; pick another move";
    scene.runtime.RunFor(2.0);
    ASSERT_EQ(scene.lostFrames.size(), 1u);
    // Restart is accepted in an ended game, where a plain undo is refused.
    ASSERT_TRUE(scene.master->Restart());
    EXPECT_FALSE(scene.master->HasGameEnded());
    EXPECT_TRUE(scene.master->AllowsInput());
    EXPECT_EQ(scene.Snapshot(), start);
    scene.Tap({0, 0});
    scene.DragAround({0, 0}, 40.0f);
    // The fatal move stays counted in moveFrames, since the list belongs to the scene and a
    // restart does not clear it.
    EXPECT_EQ(scene.moveFrames.size(), 2u);
}

} // namespace

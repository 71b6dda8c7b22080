/*
 * Drives a whole puzzle scene with simulated pointer input and counted frames, then checks the
 * selected tile, the places of the pawns and the frames on which a move, a defeat or a win was
 * reported. The usual path is a tap that picks a centre tile, a press on a circle round it and
 * drags along that circle: more than 30 degrees from the start direction commits a move, less is a
 * preview that swings back. A scene must be loaded before it has a board, so tests that change
 * levels or the camera first build their own scene. The selected tile, the controller instance,
 * the display link and the log sink are reached through statics and outlive a single call.
 */
#include "PuzzleScene.h"

#include "brenvik/presentation/GameDisplayLink.h"
#include "brenvik/rules/Extensions.h"
#include "engine/core/Log.h"
#include "engine/render/SceneCamera.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace PuzzleTest;
using Brenvik::Board;
using Brenvik::BrenvikMaster;
using Brenvik::Tile;

// The place a pawn from (1, 0) reaches after one clockwise step round (0, 0); a counter-clockwise
// step takes it to (0, 1) instead.
constexpr GridCoord lowerRight{1, -1};

// Nineteen plain pads with the dragonfly at the far left and the finish far away.
Brenvik::LevelData PlainLevel() { return HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}}); }

// Stays constant while a pawn travels on a circle round the centre, which is how the swing-back
// test tells an arc from a straight line.
float DistanceFromCentre(const Brenvik::Pawn& pawn, GridCoord centre) {
    return Engine::Vector3::Distance(pawn.Transform().Position(), Board::GridToWorld(centre));
}

// Compares each shown pawn with the world position of the pad it is filed under. The limit is on
// the squared distance, so 1e-10 allows about 1e-5 units of drift. With no pawns shown the result
// is true, so check separately that a board exists where that matters.
bool AllAtHome(const PuzzleScene& scene) {
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        if ((pawn->Transform().Position() - Board::GridToWorld(coord)).SqrMagnitude() > 1e-10f) {
            return false;
        }
    }
    return true;
}

// GoogleTest builds a new fixture for each test, so selection and moves made through this scene
// start from a freshly loaded plain level.
class BrenvikMasterTest : public ::testing::Test {
protected:
    BrenvikMasterTest() { scene.Load(); }

    // Constructed before the constructor body runs, so the level is already in place when Load is
    // called there.
    PuzzleScene scene{PlainLevel()};
};

TEST_F(BrenvikMasterTest, TapSelectsTheTileUnderTheReleasePointAndLightsItsRing) {
    // Press and release are on different tiles on purpose: choosing the pressed tile would select
    // (1, 0) and fail the test.
    scene.Press(scene.ScreenOf(right));
    scene.Release(scene.ScreenOf(origin));

    ASSERT_EQ(Tile::Selected(), scene.TileAt(origin));
    EXPECT_EQ(scene.TileAt(origin)->Color(), testColors.selected);
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        // Neighbours in these slanted coordinates differ by at most 1 in x, in y and in their sum.
        // For example (1, -1) has sum 0 and is in the ring, while (1, 1) has sum 2 and is not. The
        // centre meets all three limits and has to be excluded by itself.
        const bool inRing = std::abs(coord.x) <= 1 && std::abs(coord.y) <= 1 && std::abs(coord.x + coord.y) <= 1 &&
                            !(coord == origin);
        EXPECT_EQ(pawn->IsHighlighted(), inRing) << coord.x << "," << coord.y;
    }
}

TEST(BrenvikMasterTaps, PressesThatNeverBecomeDragsActAsTapsAtTheirRelease) {
    struct Case {
        const char* name;
        bool selectFirst;
        float travel; // pixels dragged before the release
    };
    // Without a selection a drag has no pivot and stays a tap; with one, less than 10 pixels
    // of travel is still a tap.
    const Case cases[] = {{"long drag, nothing selected", false, 400.0f}, {"short drag, tile selected", true, 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleScene fresh{PlainLevel()};
        fresh.Load();
        if (c.selectFirst) {
            fresh.Tap(origin);
        }
        fresh.Press(fresh.OnCircle(origin, 0.0f));
        // Small steps show that the total travel counts and not the size of one event. The short
        // case makes three steps, 9 pixels in all and one below the limit; the long one makes 134
        // steps, 402 pixels.
        for (float done = 0.0f; done < c.travel; done += 3.0f) {
            fresh.Drag({0.0f, -3.0f});
        }
        fresh.Release(fresh.ScreenOf(right));
        // The old selection at the centre must give way to the tile under the release point, just
        // as after a plain tap.
        EXPECT_EQ(Tile::Selected(), fresh.TileAt(right));
        EXPECT_TRUE(fresh.moveFrames.empty());
        EXPECT_TRUE(AllAtHome(fresh));
        EXPECT_EQ(fresh.master->CurrentInputState(), BrenvikMaster::InputState::NoInput);
    }
}

TEST_F(BrenvikMasterTest, TheAngleIsMeasuredFromWhereThePointerHadTravelledTenPixels) {
    scene.Tap(origin);
    Brenvik::Pawn* moving = scene.PawnAt(right);
    scene.Press(scene.OnCircle(origin, 0.0f));
    // 5 pixels down is not yet a drag; 15 more make 20, and the start direction is taken
    // there, 7.6 degrees round (at the 5-pixel point it would have been 1.9).
    scene.Drag({0.0f, -5.0f});
    EXPECT_EQ(scene.master->CurrentInputState(), BrenvikMaster::InputState::Click);
    scene.Drag({0.0f, -15.0f});
    EXPECT_EQ(scene.master->CurrentInputState(), BrenvikMaster::InputState::Rotate);
    // Drag takes a change in position, so the test tracks the absolute pointer place itself: the
    // press plus the two drags of 5 and 15 pixels.
    Engine::Vector2 at = scene.OnCircle(origin, 0.0f) + Engine::Vector2{0.0f, -20.0f};
    // 35 degrees from the press but only 27.4 from the start: a preview.
    const Engine::Vector2 previewAt = scene.OnCircle(origin, 35.0f);
    scene.Drag(previewAt - at);
    at = previewAt;
    EXPECT_TRUE(scene.moveFrames.empty());
    EXPECT_NEAR(scene.master->Angle(), 27.4f, 0.1f);
    // The preview really shifts the pawn in the world although no move has been reported yet.
    EXPECT_GT((moving->Transform().Position() - Board::GridToWorld(right)).Magnitude(), 0.3f);

    // 32.4 degrees from the start: the move is made, clockwise (positive).
    scene.Drag(scene.OnCircle(origin, 40.0f) - at);
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    // The board files the pawn under its new pad in the same call that commits the move, without
    // waiting for it to travel there.
    EXPECT_EQ(scene.PawnAt(lowerRight), moving);
    // Two stages of dragging and a commit give a single sound, not one for each drag event.
    EXPECT_EQ(scene.audio.played, std::vector<int>{0});
}

// The float angle never reads exactly 30 (no cosine gives acos(q) * 57.29578f == 30.0f), so
// the boundary is shown with the nearest angles on either side.
TEST(BrenvikMasterThreshold, ThirtyDegreesPreviewsAndTheLeastBeyondCommits) {
    // Each side of the limit gets a scene of its own, because a committed move would block input
    // for the second pass.
    for (const bool beyond : {false, true}) {
        SCOPED_TRACE(beyond ? "just beyond 30" : "just below 30");
        PuzzleScene scene{PlainLevel()};
        scene.Load();
        scene.Tap(origin);
        const Engine::Vector2 press = scene.OnCircle(origin, 0.0f);
        scene.Press(press);
        // Exactly ten pixels already start a drag, so the start direction is taken at this known
        // point. If the drag started one event later, the direction would be taken at the wanted
        // point and the angle would read zero.
        const Engine::Vector2 startDelta{0.0f, -10.0f};
        scene.Drag(startDelta);
        const Engine::Vector2 start = press + startDelta;
        const Engine::Vector3 centre = Board::GridToWorld(origin);
        const Engine::Vector3 startDir = (scene.master->PointerToWorld(start) - centre).Normalized();

        // The controller's own arithmetic, to find the pointer place of the wanted angle.
        auto angleAfter = [&](Engine::Vector2 delta) {
            // Works on directions from the centre, so the distance of the pointer from it has no
            // influence. The last argument is the up axis that decides the sign, clockwise being
            // positive.
            const Engine::Vector3 dir = (scene.master->PointerToWorld(start + delta) - centre).Normalized();
            return Brenvik::Extensions::SignedAngleTo({startDir.x, startDir.y, startDir.z}, {dir.x, dir.y, dir.z},
                                                      {0, 1, 0});
        };
        std::optional<Engine::Vector2> wanted;
        // Searches 0.2 degrees to either side of the estimate in steps of 0.00001 and stops at the
        // first hit. The step is a tenth of the accepted window, so the search does not stride
        // over it.
        for (int i = -20000; i <= 20000 && !wanted; ++i) {
            // The start point lies about 3.814 degrees round from the press, half of the 7.6 found
            // at 20 pixels, so a turn of 30 from there ends near 33.814.
            const float degrees = 33.814f + static_cast<float>(i) * 1e-5f;
            const Engine::Vector2 delta = scene.OnCircle(origin, degrees) - start;
            const float angle = angleAfter(delta);
            // Exactly 30 belongs to the preview side, matching a rule that commits only above 30.
            if (beyond ? (angle > 30.0f && angle < 30.0001f) : (angle <= 30.0f && angle > 29.9999f)) {
                wanted = delta;
            }
        }
        // Stops here if no pointer place was found, since the optional is dereferenced next.
        ASSERT_TRUE(wanted.has_value());

        scene.Drag(*wanted);
        EXPECT_EQ(scene.moveFrames.size(), beyond ? 1u : 0u);
        // A commit ends the press at once, while a preview keeps the rotation open for further
        // drags.
        EXPECT_EQ(scene.master->CurrentInputState(),
                  beyond ? BrenvikMaster::InputState::NoInput : BrenvikMaster::InputState::Rotate);
        if (!beyond) {
            EXPECT_NEAR(scene.master->Angle(), 30.0f, 1e-4f);
        }
    }
}

TEST_F(BrenvikMasterTest, CounterClockwiseDragTurnsTheRingTheOtherWay) {
    scene.Tap(origin);
    Brenvik::Pawn* moving = scene.PawnAt(right);
    // The negative angle turns the pointer the other way; 40 degrees leaves room for the part used
    // up before the start direction is taken.
    scene.DragAround(origin, -40.0f);
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    EXPECT_EQ(scene.PawnAt({0, 1}), moving);
}

TEST_F(BrenvikMasterTest, InputWaitsUntilEveryPawnHasStopped) {
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    // DragAround leaves the pointer down. Letting go here makes sure that the tap below is a new
    // press and not the rest of the old one.
    scene.Release(scene.OnCircle(origin, 40.0f));
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    ASSERT_FALSE(scene.master->AllowsInput());

    // A tap while the pawns travel is ignored.
    scene.runtime.RunFrame();
    scene.Tap(right);
    EXPECT_EQ(Tile::Selected(), scene.TileAt(origin));

    int frames = 0;
    // The frame limit keeps a pawn that never arrives from hanging the test; the checks after the
    // loop then report it.
    while (!scene.board->AllPawnsHaveStopped() && frames < 600) {
        EXPECT_FALSE(scene.master->AllowsInput());
        scene.runtime.RunFrame();
        ++frames;
    }
    // Input is back in the very frame the last pawn arrived.
    EXPECT_TRUE(scene.master->AllowsInput());
    EXPECT_TRUE(AllAtHome(scene));
    scene.Tap(right);
    EXPECT_EQ(Tile::Selected(), scene.TileAt(right));
}

TEST_F(BrenvikMasterTest, TheRestOfAPressAfterACommittedMoveDoesNothing) {
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    const auto afterMove = scene.Snapshot();
    std::vector<Brenvik::Pawn*> standing;
    // Records which pawn comes at each step of the board's iteration, so a second turn would show
    // even if the pads themselves stay the same.
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        standing.push_back(pawn.Get());
    }
    // Input is allowed again before the pointer goes on, so only the fact that the press was
    // already used can stop a second move.
    scene.RunUntilSettled();
    ASSERT_TRUE(scene.master->AllowsInput());

    // Same press: keep turning well past another 30 degrees, then let go over another tile.
    scene.ContinueAround(origin, 40.0f, 120.0f);
    scene.Release(scene.ScreenOf(right));
    scene.RunUntilSettled();

    EXPECT_EQ(scene.moveFrames.size(), 1u);
    EXPECT_EQ(Tile::Selected(), scene.TileAt(origin));
    std::vector<Brenvik::Pawn*> now;
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        now.push_back(pawn.Get());
    }
    EXPECT_EQ(now, standing);
    EXPECT_TRUE(AllAtHome(scene));
}

TEST_F(BrenvikMasterTest, ReleasingWithinThirtyDegreesSwingsThePawnsBackAlongTheirArc) {
    scene.Tap(origin);
    Brenvik::Pawn* swung = scene.PawnAt(right);
    const float radius = DistanceFromCentre(*swung, origin);
    const Engine::Vector2 at = scene.DragAround(origin, 25.0f);
    // Makes sure the pawn has left its pad; otherwise the way back would have nothing to check.
    ASSERT_GT((swung->Transform().Position() - Board::GridToWorld(right)).Magnitude(), 0.2f);
    scene.Release(at);

    int frames = 0;
    // Checks the radius after each frame of the return. The tolerance of 0.002 is a twentieth of
    // the 0.04 by which a straight path would miss, so the two cannot be confused.
    while (swung->IsMoving() && frames < 600) {
        scene.runtime.RunFrame();
        ++frames;
        // On the arc, not on the chord (which would come 0.04 closer to the centre).
        EXPECT_NEAR(DistanceFromCentre(*swung, origin), radius, 2e-3f);
    }
    // More than one frame means the pawn travelled back and did not jump home at once.
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(AllAtHome(scene));
    EXPECT_TRUE(scene.moveFrames.empty());
    scene.RunUntilSettled();
    EXPECT_TRUE(scene.master->AllowsInput());
}

// The Link at (1, 0) is a neighbour of the centre, which is enough to refuse the turn although the
// tile can still be selected.
TEST(BrenvikMasterLinkRing, ACentreWithALinkInItsRingSoundsButMakesNoMove) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Link}})};
    scene.Load();
    scene.Tap(origin);
    // The tile stays selected, the Link's tile flashes, nothing is lit.
    ASSERT_EQ(Tile::Selected(), scene.TileAt(origin));
    EXPECT_TRUE(scene.TileAt(right)->IsFlashingRed());
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        EXPECT_FALSE(pawn->IsHighlighted());
    }

    scene.DragAround(origin, 25.0f);
    EXPECT_TRUE(AllAtHome(scene)) << "a refused centre previews nothing";
    // Goes on with the same press past the limit. The refused turn still plays the sound once and
    // blocks input until the next frame, although no pawn has to travel.
    scene.ContinueAround(origin, 25.0f, 40.0f);
    EXPECT_EQ(scene.audio.played, std::vector<int>{0});
    EXPECT_TRUE(scene.moveFrames.empty());
    EXPECT_FALSE(scene.master->AllowsInput());
    scene.runtime.RunFrame();
    EXPECT_TRUE(scene.master->AllowsInput());
}

TEST(BrenvikMasterNests, EveryNormalNeighbourOfANestTurnsIntoAnEnemyInTheSameMove) {
    // Nest at (1, 1): its ring is (2, 0) Lock, (1, 0), (0, 1) and (0, 2); only (1, 0) and
    // (0, 1) are in the ring the move turns.
    PuzzleScene scene{HexLevel(2, {2, -2},
                               {{{-2, 0}, PawnType::Dragonfly}, {{1, 1}, PawnType::Nest}, {{2, 0}, PawnType::Lock}})};
    // Loading alone converts nothing, so the check below fixes the state before the first move.
    scene.Load();
    EXPECT_EQ(scene.PawnAt({0, 2})->Type(), PawnType::Normal) << "pads next to a nest wait for the first move";
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    ASSERT_EQ(scene.moveFrames.size(), 1u);

    // The pads are read after the turn: conversion looks at the pawns that stand beside the nest
    // at the end of the move, not at those that stood there before.
    EXPECT_EQ(scene.PawnAt({1, 0})->Type(), PawnType::Enemy);
    EXPECT_EQ(scene.PawnAt({0, 1})->Type(), PawnType::Enemy);
    EXPECT_EQ(scene.PawnAt({0, 2})->Type(), PawnType::Enemy) << "a pad that did not move converts too";
    EXPECT_EQ(scene.PawnAt({2, 0})->Type(), PawnType::Lock);
    EXPECT_EQ(scene.PawnAt({1, 1})->Type(), PawnType::Nest);
    // This pad was in the turned ring but does not touch the nest, so turning alone does not
    // convert a pawn.
    EXPECT_EQ(scene.PawnAt({1, -1})->Type(), PawnType::Normal);
    auto* nestAnimator = scene.PawnAt({1, 1})->GetComponent<Brenvik::ParameterAnimator>();
    EXPECT_TRUE(nestAnimator->IsTriggerSet("Spawn"));

    // The new enemies get their models 1.7 s later.
    const int index = scene.PawnAt({0, 2})->Index();
    EXPECT_FALSE(scene.enemies->IsRegistered(index));
    // The waiting time is 102 steps of a sixtieth of a second: after 101 frames the model is still
    // absent, and one more brings it.
    scene.runtime.RunFrames(101);
    EXPECT_EQ(scene.PawnAt({0, 2})->GetEnemyModel(), nullptr);
    scene.runtime.RunFrames(1);
    EXPECT_NE(scene.PawnAt({0, 2})->GetEnemyModel(), nullptr);
    EXPECT_TRUE(scene.enemies->IsRegistered(index));
}

// Dragonfly at (1, 0) goes onto the finish at (1, -1) with a clockwise turn round (0, 0).
Brenvik::LevelData FinishLevel(bool enemyBesideFinish) {
    // Keyed by coordinate pairs; pads not named here are left to HexLevel.
    std::map<std::pair<int, int>, PawnType> kinds{{{1, 0}, PawnType::Dragonfly}};
    if (enemyBesideFinish) {
        // Next to the finish at (1, -1) but two steps from the dragonfly's start at (1, 0), so the
        // danger arises only through the winning move.
        kinds[{2, -2}] = PawnType::Enemy;
    }
    return HexLevel(2, lowerRight, kinds);
}

TEST(BrenvikMasterEndings, DefeatIsTestedBeforeVictoryAndTheCatchFollowsItsTimeline) {
    PuzzleScene scene{FinishLevel(true)};
    scene.Load();
    scene.runtime.RunFrames(2);
    Brenvik::Pawn* enemy = scene.PawnAt({2, -2});
    auto* dragonfly = Brenvik::Dragonfly::Instance();
    ASSERT_NE(dragonfly, nullptr);
    auto* animated = scene.enemies->AnimatedModel()->GetComponent<Brenvik::ParameterAnimator>();
    // Taken before the move, as the base for judging later whether the enemy has turned.
    const Engine::Vector3 facingBefore = enemy->Transform().Forward();

    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    const int committed = PuzzleScene::Frame();
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    // The puzzle counts as won, yet the checks below find no win effects: the enemy beside the
    // finish decides the ending.
    EXPECT_TRUE(scene.master->Session().GetPuzzle().Won()) << "the dragonfly does stand on the finish";
    EXPECT_EQ(scene.removeButtons, std::vector<bool>{false});
    EXPECT_EQ(scene.particles->plays, 0);

    // Stops one frame short of the catch, so both an early and a late one would be noticed. It
    // falls 30 frames after the commit and the loss popup 15 frames after that.
    scene.runtime.RunFrames(29);
    EXPECT_FALSE(dragonfly->IsDead());
    EXPECT_FALSE(animated->GetBool("Catch"));
    scene.runtime.RunFrame();
    EXPECT_EQ(PuzzleScene::Frame(), committed + 30);
    EXPECT_TRUE(dragonfly->IsDead());
    EXPECT_TRUE(animated->GetBool("Catch")) << "the animated enemy stood on the catcher: no second one";
    EXPECT_EQ(Tile::Selected(), nullptr);
    // The enemy turned towards the dragonfly while it waited.
    const Engine::Vector3 towards = (Board::GridToWorld(lowerRight) - enemy->Transform().Position()).Normalized();
    // A larger dot product with the direction to the dragonfly means a smaller angle to it. The
    // test asks for a turn towards it, not for a finished one.
    EXPECT_GT(Engine::Vector3::Dot(enemy->Transform().Forward(), towards),
              Engine::Vector3::Dot(facingBefore, towards));

    scene.runtime.RunFrames(14);
    EXPECT_TRUE(scene.lostFrames.empty());
    scene.runtime.RunFrame();
    EXPECT_EQ(scene.lostFrames, std::vector<int>{committed + 45});
    // Runs far beyond the 120 frames a win popup takes, so a win that was merely delayed would
    // also be caught.
    scene.runtime.RunFrames(300);
    EXPECT_TRUE(scene.winFrames.empty());
    EXPECT_FALSE(scene.master->AllowsInput());
    EXPECT_NE(dragonfly->Blend(), Brenvik::Dragonfly::endBlendValue);
}

TEST(BrenvikMasterEndings, TheWinPopupFollowsVictoryAfterTwoSeconds) {
    PuzzleScene scene{FinishLevel(false)};
    scene.Load();
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    const int committed = PuzzleScene::Frame();
    // The effects of a win start in the committing call itself; only the popup waits.
    EXPECT_EQ(scene.removeButtons, std::vector<bool>{true});
    EXPECT_EQ(scene.particles->plays, 1);
    EXPECT_EQ(Brenvik::Dragonfly::Instance()->Blend(), Brenvik::Dragonfly::endBlendValue);

    // Two seconds are 120 frames, so 119 must still show nothing.
    scene.runtime.RunFrames(119);
    EXPECT_TRUE(scene.winFrames.empty());
    scene.runtime.RunFrame();
    EXPECT_EQ(scene.winFrames, std::vector<int>{committed + 120});
    EXPECT_TRUE(scene.lostFrames.empty());
    EXPECT_FALSE(scene.master->AllowsInput()) << "a finished game takes no more input";
}

TEST_F(BrenvikMasterTest, ABoardRebuiltAfterClearingContinuesThePawnNumbering) {
    std::vector<int> first;
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        first.push_back(pawn->Index());
    }
    // The highest number is searched for, so the test does not rely on the last pawn of the
    // iteration having it.
    const int highest = *std::max_element(first.begin(), first.end());
    scene.master->ClearBoard();
    scene.runtime.RunFrame();
    EXPECT_TRUE(scene.board->ShownPawns().Empty());
    scene.master->BuildBoard();
    std::vector<int> second;
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        second.push_back(pawn->Index());
    }
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < second.size(); ++i) {
        // With nineteen pawns and a highest number h, the rebuilt board must carry h + 1 to h + 19
        // in iteration order. Numbers are not reused after a clear.
        EXPECT_EQ(second[i], highest + 1 + static_cast<int>(i));
    }
}

// Stands in for the display with two switches; the initial values let input through.
class FakeDisplay final : public Brenvik::GameDisplayLink {
public:
    bool settings = false;
    bool interact = true;
    bool IsShowingSettingsPopup() const override { return settings; }
    bool CanInteract() const override { return interact; }
};

TEST_F(BrenvikMasterTest, ADisplayThatRefusesInteractionFreezesThePressWhereItIs) {
    FakeDisplay display;
    // The static holds a plain pointer to a local object, so it is set back to null before the
    // test ends.
    Brenvik::GameDisplayLink::current = &display;
    scene.Tap(origin);
    scene.DragAround(origin, 20.0f);
    ASSERT_EQ(scene.master->CurrentInputState(), BrenvikMaster::InputState::Rotate);
    const float angle = scene.master->Angle();

    // Each pass gives one reason for refusal by itself: first an open settings popup with
    // interaction allowed, then no popup but interaction denied. Either must be enough.
    for (auto [settings, interact] : {std::pair{true, true}, std::pair{false, false}}) {
        display.settings = settings;
        display.interact = interact;
        // Going on to 60 degrees would commit the move if the drag were let through.
        scene.ContinueAround(origin, 20.0f, 60.0f);
        scene.Release(scene.ScreenOf(right));
        scene.Tap(right);
        EXPECT_TRUE(scene.moveFrames.empty());
        EXPECT_EQ(scene.master->CurrentInputState(), BrenvikMaster::InputState::Rotate);
        // Compared exactly, because a frozen press must not recompute its angle at all.
        EXPECT_EQ(scene.master->Angle(), angle);
        EXPECT_EQ(Tile::Selected(), scene.TileAt(origin));
    }
    Brenvik::GameDisplayLink::current = nullptr;
}

TEST(BrenvikMasterSingleton, ASecondControllerDestroysTheFirstOnesObject) {
    PuzzleScene scene{PlainLevel()};
    Brenvik::BrenvikMaster* first = scene.master;
    auto& second = Engine::GameObject::Create("Master 2").AddComponent<Brenvik::BrenvikMaster>();
    EXPECT_EQ(BrenvikMaster::Instance(), &second);
    // No frame is run in between, so the replaced object must count as destroyed as soon as the
    // new controller is added.
    EXPECT_TRUE(first->GameObject().IsDestroyed());
}

TEST(BrenvikMasterLevels, ALevelTextThatDoesNotParseBuildsNothing) {
    PuzzleScene scene{PlainLevel()};
    // Replaces the scene's levels before Load with JSON that breaks off inside its pawn array.
    Brenvik::LevelLoader::Instance()->SetLevels({{"level 0", "{\"LevelId\": 3, \"Pawns\": ["}});
    std::vector<std::string> errors;
    // Keeps only error lines. The sink refers to the local vector, so it is removed again right
    // after loading.
    Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view line) {
        if (level == Engine::Log::Level::Error) {
            errors.emplace_back(line);
        }
    });
    scene.Load();
    Engine::Log::SetSink({});

    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("level 0"), std::string::npos) << errors.front();
    EXPECT_TRUE(scene.board->Tiles().Empty());
    EXPECT_FALSE(scene.master->AllowsInput());
    // Pointer input on a controller without a board must pass without a move, and the frames after
    // it must run as well.
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    scene.runtime.RunFrames(3);
    EXPECT_TRUE(scene.moveFrames.empty());
}

TEST_F(BrenvikMasterTest, AMouseDragThroughTheDevicesSelectsAndTurnsTheRing) {
    using Engine::InputDeviceEvent;
    // Queues events on the device layer and runs one frame to have them handled, so the whole way
    // from mouse to controller is tested and not just its entry points.
    auto frame = [&](std::initializer_list<InputDeviceEvent> events) {
        for (const InputDeviceEvent& e : events) {
            scene.input.Devices().Queue(e);
        }
        scene.runtime.RunFrame();
    };
    const Engine::Vector2 centre = scene.ScreenOf(origin);
    frame({InputDeviceEvent::MouseMove(centre)});
    frame({InputDeviceEvent::MouseDown(Engine::MouseButton::Left, centre)});
    frame({InputDeviceEvent::MouseUp(Engine::MouseButton::Left, centre)});
    ASSERT_EQ(Tile::Selected(), scene.TileAt(origin));

    Brenvik::Pawn* moving = scene.PawnAt(right);
    frame({InputDeviceEvent::MouseMove(scene.OnCircle(origin, 0.0f))});
    frame({InputDeviceEvent::MouseDown(Engine::MouseButton::Left, scene.OnCircle(origin, 0.0f))});
    // Nine moves of 5 degrees. The sweep goes to 45 because the first part is spent before the
    // start direction is taken, and more than 30 must remain after it.
    for (float degrees = 5.0f; degrees <= 45.0f; degrees += 5.0f) {
        frame({InputDeviceEvent::MouseMove(scene.OnCircle(origin, degrees))});
    }
    frame({InputDeviceEvent::MouseUp(Engine::MouseButton::Left, scene.OnCircle(origin, 45.0f))});
    ASSERT_EQ(scene.moveFrames.size(), 1u);
    EXPECT_EQ(scene.PawnAt(lowerRight), moving);
    EXPECT_EQ(Tile::Selected(), scene.TileAt(origin));
}

TEST(BrenvikMasterCamera, WithoutACameraOfItsOwnThePointerIsReadThroughTheMainCamera) {
    PuzzleScene scene{PlainLevel()};
    // Done before Load, so the controller has no camera of its own from the start.
    scene.master->SetCamera(nullptr);
    scene.Load();
    // Created after Load and used without running a frame, so the main camera has to be looked up
    // when the pointer is read.
    Engine::GameObject& object = Engine::GameObject::Create("Camera");
    object.SetTag(Engine::SceneCamera::MainCameraTag);
    // The quarter turn about the right axis makes the camera look straight down on the board from
    // a height of 12, slightly off its middle.
    object.Transform().SetPositionAndRotation({0.5f, 12.0f, -0.5f}, Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3::Right()));
    auto& camera = object.AddComponent<Engine::SceneCamera>();
    camera.Camera().orthographic = true;
    const Engine::Vector3 screen = camera.Camera().WorldToScreenPoint(Board::GridToWorld(right));
    // The main camera sees the board elsewhere on screen than the fixture's camera does.
    ASSERT_GT(Engine::Vector2::Distance({screen.x, screen.y}, scene.ScreenOf(right)), 100.0f);
    scene.Press({screen.x, screen.y});
    scene.Release({screen.x, screen.y});
    EXPECT_EQ(Tile::Selected(), scene.TileAt(right));
}

} // namespace

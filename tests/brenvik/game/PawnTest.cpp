/*
 * Drives pawns on a small board frame by frame and compares their world position, facing, kind and
 * number with values worked out in the test. The fixture loads its scene on construction, so a
 * test body starts with pawns standing on their tiles; the free-standing tests build a scene of
 * their own for another difficulty or to look at it before loading. Moves need frames run through
 * the scene's runtime before anything is measured, while previews place the pawn at once. The
 * expected fractions and frame counts rest on the fixed clock's step.
 */
#include "PuzzleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace PuzzleTest;
using Brenvik::Board;
using Brenvik::Pawn;

Engine::Vector3 At(GridCoord c) { return Board::GridToWorld(c); }

float AngleRound(Engine::Vector3 centre, Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 a = (from - centre).Normalized();
    const Engine::Vector3 b = (to - centre).Normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so
    // it is clamped first. The result is in degrees from 0 to 180 and has no sign; a caller that
    // cares about direction must check that separately.
    return std::acos(std::clamp(Engine::Vector3::Dot(a, b), -1.0f, 1.0f)) * 57.29578f;
}

class PawnTest : public ::testing::Test {
protected:
    PawnTest() { scene.Load(); }
    // The tiles at origin and right are not named here, so both hold plain pads.
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 1}, PawnType::Nest}})};
};

TEST_F(PawnTest, AGlideCoversASixthOfWhatIsLeftEachFrameAndSnapsOnArrival) {
    Pawn& pawn = *scene.PawnAt(origin);
    pawn.MoveToGridPosition(right, false, right);
    const Engine::Vector3 start = At(origin);
    float remaining = Engine::Vector3::Distance(start, At(right));
    int frames = 0;
    while (pawn.IsMoving()) {
        scene.runtime.RunFrame();
        ++frames;
        // The pawn leaves five sixths of the gap each frame, so the test tracks the gap by the
        // same product instead of reading it back.
        remaining *= 5.0f / 6.0f;
        if (pawn.IsMoving()) {
            EXPECT_NEAR(Engine::Vector3::Distance(pawn.Transform().Position(), At(right)), remaining, 1e-4f);
            EXPECT_GE(remaining * remaining, Pawn::accuracy);
        }
        // Ends the test if the pawn never arrives; without it the loop would not stop.
        ASSERT_LT(frames, 200);
    }
    // Ends exactly on the tile once less than sqrt(0.001) is left.
    EXPECT_LT(remaining * remaining, Pawn::accuracy);
    EXPECT_EQ(pawn.Transform().Position(), At(right));
    // With (5/6)^22 about 0.0181 and a stopping distance of about 0.0316, 22 frames fit a tile
    // spacing between roughly 1.455 and 1.745 units. A change of spacing, step or accuracy changes
    // this count.
    EXPECT_EQ(frames, 22);
}

TEST_F(PawnTest, ALongFrameClampsTheStepToTheWholeWay) {
    // The cast holds because the scene builds its runtime with a FixedStepClock. The step is set
    // before the move, so the first frame already asks for more than the whole way.
    static_cast<Engine::FixedStepClock&>(scene.runtime.FrameClock()).SetStep(0.5);
    Pawn& pawn = *scene.PawnAt(origin);
    pawn.MoveToGridPosition(right, false, right);
    scene.runtime.RunFrame();
    EXPECT_FALSE(pawn.IsMoving());
    EXPECT_EQ(pawn.Transform().Position(), At(right));
}

TEST_F(PawnTest, ASwingStaysOnItsArcAndTurnsThePawnWithIt) {
    Pawn& pawn = *scene.PawnAt(right);
    const Engine::Vector3 forward = pawn.Transform().Forward();
    pawn.MoveToGridPosition({1, -1}, true, origin);
    const float radius = Engine::Vector3::Distance(At(right), At(origin));
    scene.runtime.RunFrame();
    // A straight glide would cut the corner: a sixth along the chord of a 60-degree arc lies at
    // only about 0.93 of the radius.
    EXPECT_NEAR(Engine::Vector3::Distance(pawn.Transform().Position(), At(origin)), radius, 1e-4f);
    // One tile round the ring is 60 degrees, and the first frame covers a sixth of it.
    EXPECT_NEAR(AngleRound(At(origin), At(right), pawn.Transform().Position()), 10.0f, 1e-2f);
    EXPECT_NEAR(std::acos(std::clamp(Engine::Vector3::Dot(forward, pawn.Transform().Forward()), -1.0f, 1.0f)) * 57.29578f,
                10.0f, 1e-2f);
    scene.RunUntilSettled();
    EXPECT_EQ(pawn.Transform().Position(), At({1, -1}));
}

TEST_F(PawnTest, APreviewStandsTheFactorInDegreesRoundTheCentreFromItsOwnTile) {
    Pawn& pawn = *scene.PawnAt(right);
    // The previews run one after another on the same pawn, so one that built on the last would
    // show: 10 after 30 would stand at 40 degrees.
    const float cases[] = {30.0f, 10.0f, -20.0f, 0.0f};
    for (const float factor : cases) {
        SCOPED_TRACE(std::to_string(factor));
        pawn.Preview(right, origin, factor, true);
        EXPECT_FALSE(pawn.IsMoving());
        EXPECT_NEAR(AngleRound(At(origin), At(right), pawn.Transform().Position()), std::fabs(factor), 2e-2f);
        // Clockwise (positive) turns from +x towards -z.
        if (factor != 0.0f) {
            // AngleRound has no sign, so the side is read from z. Factor 0 is left out because the
            // pawn then stands on neither side.
            EXPECT_EQ(pawn.Transform().Position().z < 0.0f, factor > 0.0f);
        }
    }
    // Factor 30 on a one-tile ring is half-way round the 60-degree arc to the next tile.
    pawn.Preview(right, origin, 30.0f, true);
    EXPECT_NEAR(AngleRound(At(origin), pawn.Transform().Position(), At({1, -1})), 30.0f, 2e-2f);
}

TEST_F(PawnTest, ASlideIsClampedBetweenTheTwoTiles) {
    Pawn& pawn = *scene.PawnAt(origin);
    struct Case {
        float factor;
        float expected;
    };
    // Factors below 0 stay on the first tile and factors above 1 on the second: -1 gives 0 and 2.5
    // gives 1.
    const Case cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {2.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor));
        pawn.Preview(origin, right, c.factor, false);
        EXPECT_LT(Engine::Vector3::Distance(pawn.Transform().Position(),
                                            Engine::Vector3::Lerp(At(origin), At(right), c.expected)),
                  1e-6f);
    }
}

TEST_F(PawnTest, OnlyPlainPadsChangeKind) {
    const PawnType kinds[] = {PawnType::Dragonfly, PawnType::Nest};
    for (const PawnType kind : kinds) {
        Pawn* pawn = kind == PawnType::Dragonfly ? scene.PawnAt({-2, 0}) : scene.PawnAt({1, 1});
        pawn->ChangeToEnemy(true);
        pawn->ChangeToLocked();
        EXPECT_EQ(pawn->Type(), kind);
    }
    Pawn& enemy = *scene.PawnAt(origin);
    enemy.ChangeToEnemy(true);
    ASSERT_EQ(enemy.Type(), PawnType::Enemy);
    // The model is there straight after the call, with no frame run.
    ASSERT_NE(enemy.GetEnemyModel(), nullptr);
    enemy.ChangeToLocked();
    EXPECT_EQ(enemy.Type(), PawnType::Enemy);

    Pawn& lock = *scene.PawnAt(right);
    lock.ChangeToLocked();
    EXPECT_EQ(lock.Type(), PawnType::Lock);
    // The child is found by the name that PawnBuilder gives it, so renaming it there breaks this
    // lookup.
    EXPECT_FALSE(lock.GameObject().Transform().Find("Pad")->GameObject().ActiveSelf());
    lock.ChangeToEnemy(true);
    EXPECT_EQ(lock.Type(), PawnType::Lock);
    // A refused change must not leave a model behind on the locked pad.
    EXPECT_EQ(lock.GetEnemyModel(), nullptr);
}

TEST(PawnDifficulty, AtMasterAnEnemyHidesItsPad) {
    for (const int difficulty : {2, 3}) {
        PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Enemy}}), difficulty};
        scene.Load();
        const bool padShown = scene.PawnAt({1, 0})->GameObject().Transform().Find("Pad")->GameObject().ActiveSelf();
        EXPECT_EQ(padShown, difficulty != 3) << difficulty;
    }
}

TEST_F(PawnTest, LookingAtAPointTurnsTheSameFractionOfTheAngleEachFrame) {
    Pawn& pawn = *scene.PawnAt(origin);
    // Three units back and half a unit to the side is about 170.5 degrees from forward. Exactly
    // behind would leave the turning direction undecided.
    const Engine::Vector3 target = pawn.Transform().Position() - pawn.Transform().Forward() * 3.0f +
                                   pawn.Transform().Right() * 0.5f;
    auto remaining = [&] {
        const Engine::Vector3 d = (target - pawn.Transform().Position()).Normalized();
        return std::acos(std::clamp(Engine::Vector3::Dot(pawn.Transform().Forward(), d), -1.0f, 1.0f)) * 57.29578f;
    };
    float expected = remaining();
    for (int i = 0; i < 5; ++i) {
        // LookAtPosition does the turning, so it is called once per frame: 170.5 degrees left
        // becomes 142.1, then 118.4.
        scene.runtime.RunFrame();
        pawn.LookAtPosition(target);
        expected *= 5.0f / 6.0f;
        EXPECT_NEAR(remaining(), expected, 1e-2f);
    }
}

TEST_F(PawnTest, ANestSetsItsSpawnTriggerAndNothingElseDoes) {
    scene.PawnAt({1, 1})->SpewSeeds();
    scene.PawnAt({-2, 0})->SpewSeeds();
    // PawnBuilder puts an animator on the root of nests and dragonflies, so both lookups find one.
    EXPECT_TRUE(scene.PawnAt({1, 1})->GetComponent<Brenvik::ParameterAnimator>()->IsTriggerSet("Spawn"));
    EXPECT_EQ(scene.PawnAt({-2, 0})->GetComponent<Brenvik::ParameterAnimator>()->TriggerCount("Spawn"), 0);
}

TEST(PawnIndex, PrototypesTakeNoNumberAndLivePawnsCountOnInCreationOrder) {
    PuzzleScene scene{HexLevel(1, {1, -1}, {{{-1, 0}, PawnType::Dragonfly}})};
    // The counter is static and runs on through the whole process, so the test measures from here
    // and not from zero.
    const int before = Pawn::pawnCount;
    EXPECT_EQ(scene.normal.Prototype().GetComponent<Pawn>()->Index(), -1);
    scene.Load();
    int expected = before;
    for (const auto& [coord, pawn] : scene.board->ShownPawns()) {
        EXPECT_EQ(pawn->Index(), expected++);
    }
    // A radius of 1 gives seven tiles, the centre and its six neighbours, with one pawn each.
    EXPECT_EQ(Pawn::pawnCount, before + 7);
}

} // namespace

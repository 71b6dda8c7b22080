/*
 * Runs whole puzzle scenes to check the enemy that is animated and the dragonfly it hunts.
 * EnemyModelManager keeps one animated enemy and stands it on an enemy pawn's model, choosing
 * again at the end of an idle; CatchFly fixes it to the catcher and ends the choosing. The tests
 * load a scene and then run at least one frame before they expect an enemy to be connected.
 * Timings are counted in frames, 60 to the second. The later tests follow the dragonfly's blend
 * between looks, its move to the catcher and its replacement by a newer one.
 */
#include "brenvik/game/PuzzleScene.h"

#include "brenvik/presentation/SeedEmitter.h"

#include <gtest/gtest.h>

namespace {

using namespace PuzzleTest;
using Brenvik::Board;
using Brenvik::EnemyModelManager;

// Gives null both for a missing object and for one without an animator, so that callers can use it
// to ask whether an object is an animated enemy.
Brenvik::ParameterAnimator* AnimatorOf(Engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<Brenvik::ParameterAnimator>() : nullptr;
}

// The pawn must have its model already, with a child called "Mesh"; neither is checked here. The
// mesh is the still figure, hidden while the animated enemy stands in for it.
bool MeshShown(const Brenvik::Pawn& pawn) {
    const Brenvik::EnemyModel* model = pawn.GetEnemyModel();
    return model->GameObject().Transform().Find("Mesh")->GameObject().ActiveSelf();
}

// The animated enemies standing on a pawn's model.
std::vector<Brenvik::ParameterAnimator*> AnimatedOn(const Brenvik::Pawn& pawn) {
    std::vector<Brenvik::ParameterAnimator*> found;
    // Looks at direct children only, which is where the manager attaches an animated enemy; a
    // child without an animator, such as a plain mesh, is passed over.
    for (const Engine::Transform* child : pawn.GetEnemyModel()->Transform().Children()) {
        if (auto* animator = AnimatorOf(&child->GameObject())) {
            found.push_back(animator);
        }
    }
    return found;
}

TEST(EnemyModels, WithoutEnemiesTheAnimatedEnemyWaitsFarAboveAndIdlingChangesNothing) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}})};
    scene.Load();
    scene.runtime.RunFrames(2);
    Engine::GameObject* animated = scene.enemies->AnimatedModel();
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->Transform().Position(), (Engine::Vector3{0, 2000, 0}));
    // With no enemy to choose, the end of an idle must leave the parked position and the index of
    // -1 as they were.
    animated->GetComponent<Brenvik::EnemyAnimationReciever>()->IdleEnd();
    EXPECT_EQ(animated->Transform().Position(), (Engine::Vector3{0, 2000, 0}));
    EXPECT_EQ(scene.enemies->CurrentModelIndex(), -1);
}

TEST(EnemyModels, WithOneEnemyTheAnimatedEnemyStaysOnItAfterEveryIdle) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Enemy}})};
    scene.Load();
    Brenvik::Pawn& enemy = *scene.PawnAt({1, 0});
    EXPECT_EQ(scene.enemies->AnimatedModel()->Transform().Position().y, 1000.0f) << "off screen until connected";
    // Enemies are connected during the first frame after loading; until then the animated one
    // waits at a height of 1000.
    scene.runtime.RunFrame();
    // With a single enemy each new choice can only fall on the same pawn, so parent, position and
    // hidden mesh must survive the choosing.
    for (int idle = 0; idle < 3; ++idle) {
        Engine::GameObject* animated = scene.enemies->AnimatedModel();
        EXPECT_EQ(scene.enemies->CurrentModelIndex(), enemy.Index());
        EXPECT_EQ(animated->Transform().Parent(), &enemy.GetEnemyModel()->Transform());
        EXPECT_EQ(animated->Transform().Position(), enemy.Transform().Position());
        EXPECT_FALSE(MeshShown(enemy));
        animated->GetComponent<Brenvik::EnemyAnimationReciever>()->IdleEnd();
    }
}

// Two enemies registered at the start, the animated one placed on either at will.
class TwoEnemies : public ::testing::Test {
protected:
    TwoEnemies() {
        scene.Load();
        // Both enemies are registered in this frame; without it there would be none to choose
        // from.
        scene.runtime.RunFrame();
    }
    PuzzleScene scene{HexLevel(2, {-2, 2},
                               {{{1, 0}, PawnType::Dragonfly}, {{2, -1}, PawnType::Enemy}, {{-2, 0}, PawnType::Enemy}})};
};

TEST_F(TwoEnemies, ACatchByTheEnemyTheAnimatedOneStandsOnPlaysOnIt) {
    Brenvik::Pawn& catcher = *scene.PawnAt({2, -1});
    // A fixed seed makes the choices below the same on every run.
    Engine::Random::SetSeed(1);
    // SelectNewEnemy may pick either enemy, so it is repeated until the wanted one has its turn.
    // The limit of 50 turns a manager that never gets there into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 50 && scene.enemies->CurrentModelIndex() != catcher.Index(); ++i) {
        scene.enemies->SelectNewEnemy();
    }
    ASSERT_EQ(scene.enemies->CurrentModelIndex(), catcher.Index());
    scene.enemies->CatchFly(catcher.Index());
    // Exactly one: the animated enemy already here plays the catch, and no second one is added.
    ASSERT_EQ(AnimatedOn(catcher).size(), 1u);
    EXPECT_TRUE(AnimatedOn(catcher)[0]->GetBool("Catch"));
    // The catch empties the map and closes it, so later models cannot draw the animated enemy
    // away.
    EXPECT_FALSE(scene.enemies->HasModels());
    EXPECT_FALSE(scene.enemies->CanAddModels());
}

TEST_F(TwoEnemies, ACatchByAnotherEnemyGetsASecondAnimatedEnemyAndTheFirstIdlesOn) {
    Brenvik::Pawn& catcher = *scene.PawnAt({2, -1});
    Brenvik::Pawn& other = *scene.PawnAt({-2, 0});
    for (int i = 0; i < 50 && scene.enemies->CurrentModelIndex() != other.Index(); ++i) {
        scene.enemies->SelectNewEnemy();
    }
    ASSERT_EQ(scene.enemies->CurrentModelIndex(), other.Index());
    // Kept from before the catch, because afterwards the manager's current index is the catcher's
    // and the first enemy has to be followed on its own.
    Engine::GameObject* first = scene.enemies->AnimatedModel();
    scene.enemies->CatchFly(catcher.Index());

    ASSERT_EQ(AnimatedOn(catcher).size(), 1u);
    EXPECT_TRUE(AnimatedOn(catcher)[0]->GetBool("Catch"));
    EXPECT_EQ(AnimatedOn(catcher)[0]->Transform().Position(), catcher.Transform().Position());
    // The second enemy must face the way the catcher's own model does, not merely stand in its
    // place.
    EXPECT_EQ(AnimatedOn(catcher)[0]->Transform().Forward().x, catcher.GetEnemyModel()->Transform().Forward().x);
    EXPECT_FALSE(AnimatorOf(first)->GetBool("Catch"));
    EXPECT_EQ(first->Transform().Parent(), &other.GetEnemyModel()->Transform());
    EXPECT_EQ(scene.enemies->CurrentModelIndex(), catcher.Index());
    // The idle's end no longer moves the first one: the map is empty.
    first->GetComponent<Brenvik::EnemyAnimationReciever>()->IdleEnd();
    EXPECT_EQ(first->Transform().Parent(), &other.GetEnemyModel()->Transform());
}

TEST(EnemyModels, ACatchByANestsFreshEnemyWaitsForItsModelAndThenPlaysWithTheDeath) {
    // The nest at (-2, 2) turns (-1, 1) into an enemy beside the dragonfly at (-2, 1) on the
    // first move; its model comes 1.7 s later, long after the catch began.
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 1}, PawnType::Dragonfly}, {{-2, 2}, PawnType::Nest}})};
    scene.Load();
    scene.Tap(origin);
    scene.DragAround(origin, 40.0f);
    // The move is made by now, so this frame is the zero from which the waits below are counted.
    const int committed = PuzzleScene::Frame();
    ASSERT_EQ(scene.removeButtons, std::vector<bool>{false});
    Brenvik::Pawn& catcher = *scene.PawnAt({-1, 1});
    Brenvik::Dragonfly& dragonfly = *Brenvik::Dragonfly::Instance();

    // The controller's part does not wait for the model: its pop-up follows the catch call.
    scene.runtime.RunFrames(45);
    EXPECT_EQ(scene.lostFrames, std::vector<int>{committed + 45});
    EXPECT_FALSE(scene.enemies->CanAddModels());
    // 45 + 56 = 101 frames, one short of the 102 that 1.7 s take. The dragonfly must still be
    // alive here; the next single frame brings the model, the catch and the death together.
    scene.runtime.RunFrames(56);
    EXPECT_FALSE(dragonfly.IsDead());
    EXPECT_EQ(catcher.GetEnemyModel(), nullptr);
    scene.runtime.RunFrame();
    ASSERT_NE(catcher.GetEnemyModel(), nullptr);
    EXPECT_EQ(PuzzleScene::Frame(), committed + 102);
    ASSERT_EQ(AnimatedOn(catcher).size(), 1u);
    EXPECT_TRUE(AnimatedOn(catcher)[0]->GetBool("Catch"));
    EXPECT_TRUE(dragonfly.IsDead());
}

// The scene is not loaded, so there is no animated enemy to destroy and ClearData has to cope with
// that. It also leaves the manager closed to new models.
TEST(EnemyModels, ClearingANeverSetUpManagerOnlyResetsItsState) {
    PuzzleScene scene{HexLevel(1, {1, -1}, {{{-1, 0}, PawnType::Dragonfly}})};
    scene.enemies->ClearData();
    EXPECT_FALSE(scene.enemies->HasModels());
    EXPECT_EQ(scene.enemies->CurrentModelIndex(), -1);
    EXPECT_EQ(scene.enemies->AnimatedModel(), nullptr);
    EXPECT_FALSE(scene.enemies->CanAddModels());
}

TEST(EnemyModels, ClearingAfterALevelRemovesTheAnimatedEnemyAndRebuildingStartsAgain) {
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Enemy}})};
    scene.Load();
    scene.runtime.RunFrame();
    // Held across the clearing to show that this very object is destroyed, not just forgotten by
    // the manager.
    Engine::GameObject* first = scene.enemies->AnimatedModel();
    scene.master->ClearBoard();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_FALSE(scene.enemies->HasModels());
    scene.runtime.RunFrame();
    scene.master->BuildBoard();
    // The rebuilt board needs a frame of its own before its enemy is connected, as after the first
    // load.
    scene.runtime.RunFrame();
    EXPECT_EQ(scene.enemies->CurrentModelIndex(), scene.PawnAt({1, 0})->Index());
    EXPECT_EQ(scene.enemies->AnimatedModel()->Transform().Position(), scene.PawnAt({1, 0})->Transform().Position());
}

// The newest manager takes over as the instance, and the whole object of the older one goes, not
// only its component.
TEST(EnemyModels, ANewerManagerDestroysTheOlderOnesObject) {
    PuzzleScene scene{HexLevel(1, {1, -1}, {{{-1, 0}, PawnType::Dragonfly}})};
    auto& second = Engine::GameObject::Create("Enemies 2").AddComponent<EnemyModelManager>();
    EXPECT_EQ(EnemyModelManager::Instance(), &second);
    EXPECT_TRUE(scene.enemies->GameObject().IsDestroyed());
}

TEST(EnemyModels, TheAnimatedEnemysEventsPlayNomAndSplash) {
    PuzzleScene scene{HexLevel(1, {1, -1}, {{{-1, 0}, PawnType::Dragonfly}})};
    scene.Load();
    auto* receiver = scene.enemies->AnimatedModel()->GetComponent<Brenvik::EnemyAnimationReciever>();
    receiver->PlayNomSound();
    receiver->PlaySplashSound();
    // Nom is sound 1 and splash sound 6. Comparing the whole list also shows that loading the
    // scene played nothing through this audio.
    EXPECT_EQ(scene.audio.played, (std::vector<int>{1, 6}));
}

class DragonflyFlight : public ::testing::Test {
protected:
    DragonflyFlight() {
        scene.Load();
        scene.runtime.RunFrame();
        // The dragonfly comes into being with the loaded board, so these pointers can only be
        // taken after Load. The scene owns what they point to and lives as long as the fixture.
        dragonfly = Brenvik::Dragonfly::Instance();
        animator = dragonfly->GetComponent<Brenvik::ParameterAnimator>();
    }
    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Enemy}})};
    Brenvik::Dragonfly* dragonfly = nullptr;
    Brenvik::ParameterAnimator* animator = nullptr;
};

TEST_F(DragonflyFlight, TheFlightSwitchesLooksOncePerDrawnPeriod) {
    const float period = dragonfly->BlendFrequency();
    EXPECT_GE(period, 5.0f);
    EXPECT_LE(period, 15.0f);
    int switches = 0;
    float last = dragonfly->Blend();
    // Three periods and two frames to spare for rounding in the summed frame times. A period of 5
    // s gives 902 frames, while a fourth switch would need 1200.
    const int frames = static_cast<int>(std::ceil(period * 3.0f * 60.0f)) + 2;
    for (int i = 0; i < frames; ++i) {
        scene.runtime.RunFrame();
        // Blend() is the look aimed for and jumps at a switch, so counting its changes counts
        // switches; the animator's "Blend" only glides after it.
        if (dragonfly->Blend() != last) {
            ++switches;
            last = dragonfly->Blend();
        }
    }
    EXPECT_EQ(switches, 3);
    EXPECT_GT(animator->GetFloat("Blend"), 0.0f);
}

TEST_F(DragonflyFlight, VictoryFlightGlidesTowardsTwoAndNeverSwitchesAgain) {
    dragonfly->SetEnd();
    float previous = animator->GetFloat("Blend");
    scene.runtime.RunFrames(60);
    const float afterOneSecond = animator->GetFloat("Blend");
    EXPECT_GT(afterOneSecond, 1.0f);
    EXPECT_LT(afterOneSecond, 2.0f);
    // 30 more seconds are at least two of the longest periods of 15 s, so an ordinary switch would
    // have shown itself. The glide may neither turn back nor overshoot 2.
    for (int i = 0; i < 60 * 30; ++i) {
        scene.runtime.RunFrame();
        const float now = animator->GetFloat("Blend");
        ASSERT_GE(now, previous);
        ASSERT_LE(now, 2.0f);
        previous = now;
    }
    // The target is set exactly, while the glide only comes near it, hence the tolerance on the
    // next line.
    EXPECT_EQ(dragonfly->Blend(), Brenvik::Dragonfly::endBlendValue);
    EXPECT_NEAR(previous, 2.0f, 1e-3f);
}

TEST(DragonflyDeath, TheDragonflyMovesToItsCatcherAlongTheCurveExceptAtMaster) {
    for (const int difficulty : {1, 3}) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        // A fresh scene for each difficulty, as the dragonfly dies in both. At 3 it stays where it
        // was; at 1 it travels to its catcher.
        PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Enemy}}),
                          difficulty};
        scene.Load();
        scene.runtime.RunFrame();
        Brenvik::Dragonfly& dragonfly = *Brenvik::Dragonfly::Instance();
        auto* animator = dragonfly.GetComponent<Brenvik::ParameterAnimator>();
        const Engine::Vector3 start = dragonfly.Transform().Position();
        const Engine::Vector3 killer = scene.PawnAt({1, 0})->Transform().Position();
        dragonfly.Die(scene.PawnAt({1, 0})->Index(), killer);
        EXPECT_TRUE(dragonfly.IsDead());
        EXPECT_TRUE(animator->GetBool("Die"));
        const float blend = animator->GetFloat("Blend");

        // Half a second is half of the one-second move, and the curve is at 0.5 there.
        scene.runtime.RunFrames(30);
        const Engine::Vector3 halfway = difficulty == 3 ? start : Engine::Vector3::Lerp(start, killer, 0.5f);
        EXPECT_LT(Engine::Vector3::Distance(dragonfly.Transform().Position(), halfway), 1e-4f);
        // 1.5 s in all, past the end of the curve, so a position beyond the catcher would show up
        // here.
        scene.runtime.RunFrames(60);
        EXPECT_EQ(dragonfly.Transform().Position(), difficulty == 3 ? start : killer) << "the curve is clamped at 1";
        EXPECT_EQ(animator->GetFloat("Blend"), blend) << "a dead dragonfly no longer blends";
    }
}

TEST(DragonflySingleton, ANewerDragonflyDestroysTheOlderOnesObject) {
    PuzzleScene scene{HexLevel(1, {1, -1}, {{{-1, 0}, PawnType::Dragonfly}})};
    scene.Load();
    Brenvik::Dragonfly* first = Brenvik::Dragonfly::Instance();
    // As with the manager, the newcomer replaces the instance as soon as it is added, with no
    // frame in between.
    auto& second = Engine::GameObject::Create("Second").AddComponent<Brenvik::Dragonfly>();
    EXPECT_EQ(Brenvik::Dragonfly::Instance(), &second);
    EXPECT_TRUE(first->GameObject().IsDestroyed());
}

} // namespace

/*
 * Checks the templates from which the puzzle's board, creatures and scenery are built. One group
 * of tests reads the prototypes without making an instance: components, children found by name,
 * animator parameters and the events in the clips. Another group makes instances under a Runtime,
 * runs simulated frames and looks at the sounds, particles, tints and outlines that result. In
 * those tests the Runtime has to exist before Instantiate is called. Comfort settings, the audio
 * link and the lily pad list are static, so the fixture clears them after each test. The closing
 * test stands apart and checks only the shapes computed for an outline.
 */
#include "brenvik/board/Tile.h"
#include "brenvik/presentation/GameAudioLink.h"
#include "brenvik/board/Pawn.h"
#include "brenvik/presentation/AnimatorLink.h"
#include "brenvik/presentation/Dragonfly.h"
#include "brenvik/presentation/EnemyAnimationReciever.h"
#include "brenvik/presentation/EnemyModel.h"
#include "brenvik/presentation/LillyPadAnimationManager.h"
#include "brenvik/presentation/SeedEmitter.h"
#include "content/look/PondShapes.h"
#include "content/scene/PuzzleTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawableComponent.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Brenvik::PawnType;
using Engine::AnimatorController;

// Keeps the clip numbers in the order they were played, so a test can compare the whole sequence
// and also notice a sound it did not expect.
class RecordingAudio final : public Brenvik::GameAudioLink {
public:
    std::vector<int> played;
    void PlayOneShotSound(int clip) override { played.push_back(clip); }
};

// A parameter with the right name but another type counts as missing.
bool HasParameter(const AnimatorController& controller, const std::string& name, AnimatorController::ParameterType type) {
    const auto found = controller.Parameters().find(name);
    return found != controller.Parameters().end() && found->second.type == type;
}

// Gathers the event names from the clips of every state. The result is a set, so a count of 1
// means that at least one clip fires the event, not that it is fired exactly once.
std::set<std::string> EventsOf(const AnimatorController& controller) {
    std::set<std::string> events;
    for (const Engine::AnimatorState& state : controller.States()) {
        // Events can sit on the state's own clip or on the clips of its blend motions, so both are
        // searched. Either pointer may be null and is skipped below.
        std::vector<std::shared_ptr<const Engine::AnimationClip>> clips{state.clip};
        for (const auto& motion : state.motions) {
            clips.push_back(motion.clip);
        }
        for (const auto& clip : clips) {
            if (clip) {
                for (const Engine::AnimationEvent& event : clip->Events()) {
                    events.insert(event.name);
                }
            }
        }
    }
    return events;
}

// Gives null when there is no animator, so a caller has to check before it reads the controller.
const Engine::Animator* AnimatorIn(const Engine::GameObject& root) { return root.GetComponentInChildren<Engine::Animator>(true); }

// gtest builds a new fixture object for each test, so each one starts with its own set of
// templates and a freshly reset GameManager.
class PuzzleTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { Vellmar::GameManager::Reset(); }
    void TearDown() override {
        Vellmar::ComfortSettings::Current() = {};
        // The recorder is a local of the test body, so the static pointer must not still refer to
        // it when the next test starts.
        Brenvik::GameAudioLink::current = nullptr;
        Brenvik::LillyPadAnimationManager::ResetList();
    }

    Content::PuzzleTemplates templates;
};

// What the board and the loader read of each template, before any instance exists.
TEST_F(PuzzleTemplatesTest, EveryPawnPrototypeCarriesItsKindAndTheParts) {
    for (const PawnType type : {PawnType::Normal, PawnType::Dragonfly, PawnType::Link, PawnType::Chain, PawnType::Nest}) {
        const Engine::GameObject& prototype = templates.Pawn(type).Prototype();
        const auto* pawn = prototype.GetComponent<Brenvik::Pawn>();
        // ASSERT ends the whole test, not just this pass of the loop, because the lines after it
        // use the pointer. The number in the message tells which kind failed.
        ASSERT_NE(pawn, nullptr) << static_cast<int>(type);
        EXPECT_EQ(pawn->Type(), type);
        const Engine::Transform* pad = prototype.Transform().Find("LillyPad");
        ASSERT_NE(pad, nullptr) << static_cast<int>(type);
        EXPECT_NE(pad->GameObject().GetComponent<Brenvik::AnimatorLink>(), nullptr);
        EXPECT_NE(pad->GameObject().GetComponent<Brenvik::LillyPadAnimationManager>(), nullptr);
        const Engine::Animator* padAnimator = pad->GameObject().GetComponent<Engine::Animator>();
        ASSERT_NE(padAnimator, nullptr);
        EXPECT_TRUE(HasParameter(padAnimator->Controller(), "Idle", AnimatorController::ParameterType::Trigger));
        EXPECT_EQ(EventsOf(padAnimator->Controller()).count("AnimationEnded"), 1u);
        EXPECT_NE(prototype.Transform().Find("ActiveIndicator"), nullptr);
    }
    // One list without a template twice, so the loader's union keeps every kind.
    const auto pawns = templates.Pawns();
    // A pointer listed twice would collapse in the set and leave it smaller than the list.
    EXPECT_EQ(std::set<const Engine::Template*>(pawns.begin(), pawns.end()).size(), pawns.size());
}

TEST_F(PuzzleTemplatesTest, TheTileCarriesFourDistinctColoursAndAFinishFilling) {
    const Engine::GameObject& prototype = templates.Tile().Prototype();
    const auto* tile = prototype.GetComponent<Brenvik::Tile>();
    ASSERT_NE(tile, nullptr);
    const Brenvik::Tile::Colors& c = tile->Palette();
    const std::vector<Engine::Color> colours{c.plain, c.selected, c.finish, c.blocked};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Starting j past i compares each of the six pairs once and no colour with itself.
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            EXPECT_FALSE(colours[i] == colours[j]) << i << " and " << j;
        }
    }
    // Pale until selected: the plain tile hardly shows, the selected one clearly does.
    EXPECT_LT(c.plain.a, 0.2f);
    // The bound follows the plain tile: with a plain alpha of 0.15, the selected one must be above
    // 0.30.
    EXPECT_GT(c.selected.a, 2.0f * c.plain.a);
    EXPECT_NE(prototype.Transform().Find("FinishFill"), nullptr);
}

TEST_F(PuzzleTemplatesTest, TheDragonflyAndTheNestHaveTheAnimatorsTheyDrive) {
    const Engine::GameObject& dragonfly = templates.Pawn(PawnType::Dragonfly).Prototype();
    ASSERT_NE(dragonfly.GetComponentInChildren<Brenvik::Dragonfly>(true), nullptr);
    // The pawn's LillyPad child has an animator as well, so the flight animator is fetched through
    // its own child by name. A search through all children could return the wrong one.
    const Engine::Transform* flightObject = dragonfly.Transform().Find("Flight");
    ASSERT_NE(flightObject, nullptr);
    const Engine::Animator* flight = flightObject->GameObject().GetComponent<Engine::Animator>();
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(HasParameter(flight->Controller(), "Blend", AnimatorController::ParameterType::Float));
    EXPECT_TRUE(HasParameter(flight->Controller(), "Die", AnimatorController::ParameterType::Bool));
    // Blend 0 and 1 are the two flight looks, 2 the victory flight.
    const Engine::AnimatorState* state = flight->Controller().DefaultState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->IsBlend());
    // The thresholds are compared as a whole list, so a missing, extra or reordered motion fails.
    // Exact comparison is fine here because 0, 1 and 2 have exact float values.
    std::vector<float> thresholds;
    for (const auto& motion : state->motions) {
        thresholds.push_back(motion.threshold);
    }
    EXPECT_EQ(thresholds, (std::vector<float>{0.0f, 1.0f, 2.0f}));

    const Engine::GameObject& nest = templates.Pawn(PawnType::Nest).Prototype();
    ASSERT_NE(nest.GetComponentInChildren<Brenvik::SeedEmitter>(true), nullptr);
    const Engine::Transform* nestObject = nest.Transform().Find("Nest");
    ASSERT_NE(nestObject, nullptr);
    const auto* nestAnimator = nestObject->GameObject().GetComponent<Engine::Animator>();
    ASSERT_NE(nestAnimator, nullptr);
    EXPECT_TRUE(HasParameter(nestAnimator->Controller(), "Spawn", AnimatorController::ParameterType::Trigger));
    EXPECT_EQ(EventsOf(nestAnimator->Controller()).count("SpewSeeds"), 1u);
}

TEST_F(PuzzleTemplatesTest, EachDifficultyHasItsCreatureAndADozenPiecesOfScenery) {
    for (int d = 0; d < Content::PuzzleTemplates::difficulties; ++d) {
        // Adds the difficulty to every failure message until this pass ends, including those of
        // checks with no message of their own.
        SCOPED_TRACE("difficulty " + std::to_string(d));
        // The plain model must carry its component on the root itself, while the animated enemy's
        // parts may sit on objects below its root.
        EXPECT_NE(templates.EnemyModel(d).Prototype().GetComponent<Brenvik::EnemyModel>(), nullptr);
        const Engine::GameObject& animated = templates.AnimatedEnemy(d).Prototype();
        EXPECT_NE(animated.GetComponentInChildren<Brenvik::AnimatorLink>(true), nullptr);
        EXPECT_NE(animated.GetComponentInChildren<Brenvik::EnemyAnimationReciever>(true), nullptr);
        const Engine::Animator* animator = AnimatorIn(animated);
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(HasParameter(animator->Controller(), "Catch", AnimatorController::ParameterType::Bool));
        const std::set<std::string> events = EventsOf(animator->Controller());
        for (const char* event : {"IdleEnd", "PlayNomSound", "PlaySplashSound"}) {
            EXPECT_EQ(events.count(event), 1u) << event;
        }
        EXPECT_GE(templates.Scenery(d).size(), 12u);
    }
}

TEST_F(PuzzleTemplatesTest, EveryReferenceTheLoaderIsGivenIsRegistered) {
    // Declared before the registry that is built on it, so it is destroyed after it.
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::AssetRegistry registry(runtime);
    templates.Register(registry);
    // Keys of all kinds go into one list, so the last check also catches a clash between, say, a
    // pawn and a piece of scenery.
    std::vector<std::string> keys{templates.TileReference().key, templates.MetaBallCameraReference().key};
    for (const auto& pawn : templates.PawnReferences()) {
        keys.push_back(pawn.PawnAddressable.key);
    }
    const auto difficulties = templates.DifficultyReferences();
    // An empty or short list would otherwise pass unnoticed, since the loop below only checks what
    // it is given.
    ASSERT_EQ(difficulties.size(), 5u);
    for (const auto& assets : difficulties) {
        keys.push_back(assets.EnemyModelPawn.key);
        keys.push_back(assets.EnemyAnimatedPawn.key);
        for (const auto& piece : assets.SceneObjects) {
            keys.push_back(piece.key);
        }
    }
    for (const std::string& key : keys) {
        EXPECT_TRUE(registry.IsRegistered(key)) << key;
    }
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a key named twice";
}

// The events the clips fire reach the puzzle's components through the template's wiring.
TEST_F(PuzzleTemplatesTest, TheAnimatedEnemysCatchPlaysTheNomThenTheSplash) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    RecordingAudio audio;
    // Set before the enemy is made, so that a sound played while it starts up is recorded too.
    Brenvik::GameAudioLink::current = &audio;
    Engine::GameObject& enemy = templates.AnimatedEnemy(0).Instantiate();
    // The enemy must stay silent through its first frames. Whatever is recorded later then comes
    // from the catch.
    runtime.RunFrames(2);
    ASSERT_TRUE(audio.played.empty());
    enemy.GetComponentInChildren<Brenvik::AnimatorLink>()->SetBool("Catch", true);
    runtime.RunFor(2.0);
    // The whole list is compared, so a sound that is missing, repeated, extra or out of order
    // fails.
    EXPECT_EQ(audio.played, (std::vector<int>{1, 6}));
}

TEST_F(PuzzleTemplatesTest, TheNestsSpawnThrowsSixSeedsWithTheirSound) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    RecordingAudio audio;
    Brenvik::GameAudioLink::current = &audio;
    Engine::GameObject& nest = templates.Pawn(PawnType::Nest).Instantiate();
    runtime.RunFrames(2);
    auto* seeds = nest.GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(seeds, nullptr);
    // Starting from zero shows that the seeds counted below come from the call and not from the
    // nest's start.
    EXPECT_EQ(seeds->ParticleCount(), 0);
    nest.GetComponent<Brenvik::Pawn>()->SpewSeeds();
    runtime.RunFor(0.6);
    // At 0.6 s all the seeds must be out and none may have gone again, so a change to their delay
    // or lifetime can break this check.
    EXPECT_EQ(seeds->ParticleCount(), Brenvik::SeedEmitter::seedCount);
    // One sound for the whole burst, not one for each seed.
    EXPECT_EQ(audio.played, (std::vector<int>{5}));
}

TEST_F(PuzzleTemplatesTest, ADyingDragonflyFadesAwayAndItsPadStays) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    Engine::GameObject& pawn = templates.Pawn(PawnType::Dragonfly).Instantiate();
    runtime.RunFrames(2);
    auto* dragonfly = pawn.GetComponentInChildren<Brenvik::Dragonfly>();
    ASSERT_NE(dragonfly, nullptr);
    dragonfly->Die(-1, {2.0f, 0.0f, 0.0f});
    runtime.RunFor(2.0);
    const Engine::Transform* flight = pawn.Transform().Find("Flight");
    ASSERT_NE(flight, nullptr);
    // The fade is read from the tint's alpha, and anything below 0.05 counts as gone.
    for (const auto* drawable : flight->GameObject().GetComponentsInChildren<Engine::DrawableComponent>()) {
        EXPECT_LT(drawable->settings.tint.a, 0.05f);
    }
    const Engine::Transform* pad = pawn.Transform().Find("LillyPad");
    ASSERT_NE(pad, nullptr);
    // The 2 on the x axis passed to Die must not reach the pad, which stays at x = 0.
    EXPECT_NEAR(pad->Position().x, 0.0f, 1e-4f);
}

// Every look high contrast reaches, found below the instances of the board's templates.
void CollectContrastLooks(const Engine::Transform& at, std::vector<const Engine::GameObject*>& looks) {
    // Looks are recognised by object name alone, so renaming that object in the templates would
    // leave the list empty.
    if (at.GameObject().Name() == "ContrastLook") {
        looks.push_back(&at.GameObject());
    }
    // The walk is depth first and goes on below a match. It does not ask whether an object is
    // active, because looks must be found while they are switched off.
    for (std::size_t i = 0; i < at.ChildCount(); ++i) {
        CollectContrastLooks(at.GetChild(i), looks);
    }
}

// The list holds plain pointers into the instances, so it is good only while those objects live.
std::vector<const Engine::GameObject*> ContrastLooks(const std::vector<const Engine::GameObject*>& roots) {
    std::vector<const Engine::GameObject*> looks;
    for (const Engine::GameObject* root : roots) {
        CollectContrastLooks(root->Transform(), looks);
    }
    return looks;
}

// Runs the setting through off, on and off again on one set of instances, then changes it while a
// piece is hidden. The looks are collected once at the start and only their active state is read
// afterwards.
TEST_F(PuzzleTemplatesTest, HighContrastOutlinesEveryPieceAndPatternsTheFinishWhileSwitchedOn) {
    Engine::Runtime runtime{std::make_unique<Engine::FixedStepClock>()};
    // The setting must be off before the pieces are made, as the first check expects no look to be
    // drawn.
    Vellmar::ComfortSettings::Current() = {};
    const Engine::GameObject& tile = templates.Tile().Instantiate();
    const Engine::GameObject& normal = templates.Pawn(PawnType::Normal).Instantiate();
    const Engine::GameObject& link = templates.Pawn(PawnType::Link).Instantiate();
    const Engine::GameObject& chain = templates.Pawn(PawnType::Chain).Instantiate();
    const Engine::GameObject& nest = templates.Pawn(PawnType::Nest).Instantiate();
    std::vector<const Engine::GameObject*> roots{&tile, &normal, &link, &chain, &nest};
    for (int d = 0; d < Content::PuzzleTemplates::difficulties; ++d) {
        roots.push_back(&templates.EnemyModel(d).Instantiate());
        roots.push_back(&templates.AnimatedEnemy(d).Instantiate());
    }
    const auto looks = ContrastLooks(roots);
    // The finish, the lock, the link, the chain, the nest and two creatures per difficulty.
    ASSERT_EQ(looks.size(), 5u + 2u * Content::PuzzleTemplates::difficulties);
    // The total alone could hide a piece with no look behind another with two, so each root is
    // checked by itself.
    for (const Engine::GameObject* root : roots) {
        EXPECT_EQ(ContrastLooks({root}).empty(), false) << root->Name();
    }
    // Drawn: the look and every object above it active. Pieces the game hides do not count.
    const auto shown = [&looks] {
        std::size_t count = 0;
        for (const Engine::GameObject* look : looks) {
            count += look->ActiveInHierarchy() ? 1u : 0u;
        }
        return count;
    };
    // Counts the looks whose parent piece is active, whatever the look's own state. With high
    // contrast on, this must equal the number shown; with it off, none is shown.
    const auto showable = [&looks] {
        std::size_t count = 0;
        for (const Engine::GameObject* look : looks) {
            count += look->Transform().Parent()->GameObject().ActiveInHierarchy() ? 1u : 0u;
        }
        return count;
    };
    // The looks are read after a frame has run, so the setting has had a chance to reach them.
    runtime.RunFrame();
    EXPECT_EQ(shown(), 0u);

    // Switched on with the board in play, everything takes it at once, drawn dark and behind.
    Vellmar::ComfortSettings::Current().highContrast = true;
    runtime.RunFrame();
    // With five difficulties there are 15 looks, and 13 of them can show here.
    EXPECT_EQ(showable(), looks.size() - 2) << "all but the lock and the finish, hidden until the game shows them";
    EXPECT_EQ(shown(), showable());
    for (const Engine::GameObject* look : looks) {
        const auto* outline = look->GetComponent<Engine::ShapeRenderer>();
        ASSERT_NE(outline, nullptr);
        ASSERT_FALSE(outline->shapes.empty());
        const Engine::Shape& first = outline->shapes.front();
        ASSERT_TRUE(first.stroke.has_value());
        // Dark means that the three channels add up to less than 0.3: 0.05 + 0.1 + 0.1 passes, a
        // mid grey does not.
        EXPECT_LT(first.stroke->from.r + first.stroke->from.g + first.stroke->from.b, 0.3f);
        const auto* piece = look->Transform().Parent()->GameObject().GetComponent<Engine::ShapeRenderer>();
        // A lower order is drawn further back. The check passes over parents that draw no shapes
        // themselves and the finish, whose look is a pattern and not just a rim behind the piece.
        if (piece != nullptr && look->Transform().Parent()->GameObject().Name() != "FinishFill") {
            EXPECT_LT(outline->settings.order, piece->settings.order) << look->Transform().Parent()->GameObject().Name();
        }
    }

    Vellmar::ComfortSettings::Current().highContrast = false;
    runtime.RunFrame();
    EXPECT_EQ(shown(), 0u);

    // A hidden piece shown again takes a change made meanwhile before it is drawn.
    Engine::GameObject& lock = normal.Transform().Find("LockLook")->GameObject();
    // Makes sure the lock is inactive during the frame in which the setting changes.
    lock.SetActive(false);
    Vellmar::ComfortSettings::Current().highContrast = true;
    runtime.RunFrame();
    lock.SetActive(true);
    // No frame runs after SetActive, so the activation itself must bring the look up to date.
    // ActiveSelf reads the look's own switch, apart from its parents.
    EXPECT_TRUE(lock.Transform().Find("ContrastLook")->GameObject().ActiveSelf());
}

TEST(PondShapesOutline, WidensTheSolidShapesAndLeavesShadowsOut) {
    using Engine::Paint;
    using Engine::Shape;
    // In order: a faint shadow, a filled circle, an open line, and a ring whose fill is fully
    // clear.
    const std::vector<Shape> shapes{Shape::Circle({0, 0}, 0.5f, Paint::Solid(Engine::Color(0, 0, 0, 0.2f))),
                                    Shape::Circle({0, 0}, 0.4f, Paint::Solid(Engine::Color::White())),
                                    Shape::Polyline({{0, 0}, {1, 0}}, 0.1f, Paint::Solid(Engine::Color::White())),
                                    Shape::Circle({0, 0}, 0.3f, Paint::Solid(Engine::Color::Clear()))
                                        .WithStroke(Paint::Solid(Engine::Color::White()), 0.05f)};
    const auto outline = Content::PondShapes::Outline(shapes, 0.04f);
    // The shadow with alpha 0.2 is dropped, so entry i of the outline belongs to shape i + 1.
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_TRUE(outline[0].fill.has_value());
    // A stroke is centred on the edge, so a rim of 0.04 outside needs twice that width: 0 + 2 *
    // 0.04 = 0.08 for a circle without a stroke.
    EXPECT_NEAR(outline[0].strokeWidth, 0.08f, 1e-6f);
    EXPECT_FALSE(outline[1].fill.has_value());
    // The line's own width is kept and the rim is added on both sides: 0.1 + 0.08 = 0.18.
    EXPECT_NEAR(outline[1].strokeWidth, 0.18f, 1e-6f);
    EXPECT_FALSE(outline[2].fill.has_value()) << "a clear fill stays clear";
    // The ring grows from its stroke in the same way: 0.05 + 0.08 = 0.13.
    EXPECT_NEAR(outline[2].strokeWidth, 0.13f, 1e-6f);
}

} // namespace

/*
 * Checks that one build function serves both a dormant prototype and separate, awake instances.
 * The fixture's template counts its builds and puts recorders on a root and its child, all writing
 * to one shared log, so a test can read how often the builder ran and in what order hooks fired.
 * Asking for the prototype twice builds once, while two instantiations build twice. Hooks reach
 * the log after the builder has returned, which lets the builder set up a component after adding
 * it.
 */
#include "HookRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;
using EngineTest::HookRecorder;
using Log = std::vector<std::string>;

// What the board reads off a pawn template before placing any pawn.
class PawnKind : public Behaviour {
public:
    explicit PawnKind(int kind) : kind(kind) {}
    int kind;
};

class TemplateTest : public ::testing::Test {
protected:
    // Declared before pawn, so it is destroyed after the template whose builder captures this
    // fixture.
    Log log;
    int builds = 0;
    // A pawn: a root with its kind and a recorder, and a "model" child with a recorder of its own.
    Template pawn{"Pawn", [this](GameObject& root) {
                      ++builds;
                      root.AddComponent<PawnKind>(4);
                      auto& recorder = root.AddComponent<HookRecorder>(log, "root");
                      // Set after AddComponent has returned, which works because Awake waits for
                      // the whole tree. If adding the component woke it at once, this hook would
                      // still be unset.
                      recorder.onAwake = [&root, this] {
                          log.push_back(root.GetComponentInChildren<HookRecorder>(true) != nullptr &&
                                                root.Transform().Find("model") != nullptr
                                            ? "root sees its model"
                                            : "root sees nothing");
                      };
                      // Created after the root's recorder, so the root finds it in Awake only if
                      // waking waits for the builder to finish.
                      GameObject& model = GameObject::Create("model", &root.Transform());
                      model.Transform().SetLocalPosition({0, 1, 0});
                      model.AddComponent<HookRecorder>(log, "model");
                  }};
};

TEST_F(TemplateTest, PrototypeIsBuiltOnceAndNeverWakesOrUpdates) {
    Runtime runtime;
    const GameObject& prototype = pawn.Prototype();
    EXPECT_EQ(&pawn.Prototype(), &prototype);
    EXPECT_EQ(builds, 1);
    ASSERT_NE(prototype.GetComponent<PawnKind>(), nullptr);
    EXPECT_EQ(prototype.GetComponent<PawnKind>()->kind, 4);
    EXPECT_EQ(prototype.Name(), "Pawn");

    runtime.RunFrames(2);
    // The new scene's setup creates nothing, so an object counted below could only be a leaked
    // prototype.
    SceneManager::Current().Register("Other", [] {});
    SceneManager::Current().LoadAsync("Other");
    runtime.RunFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(SceneManager::Current().ActiveScene().ObjectCount(), 0u);
    EXPECT_EQ(pawn.Prototype().GetComponent<PawnKind>()->kind, 4);
}

TEST_F(TemplateTest, PrototypeNeedsNoRuntime) {
    EXPECT_EQ(pawn.Prototype().GetComponent<PawnKind>()->kind, 4);
    EXPECT_EQ(pawn.Prototype().Transform().ChildCount(), 1u);
}

TEST_F(TemplateTest, InstantiateBuildsAFreshTreeWakesItWholeAndPlacesIt) {
    Runtime runtime;
    GameObject& board = GameObject::Create("board");
    board.Transform().SetPosition({100, 0, 0});

    GameObject& placed = pawn.Instantiate({101, 0, 2}, Quaternion::AngleAxis(90, Vector3::Up()), &board.Transform());
    EXPECT_EQ(builds, 1);
    // The root gets both Awake and OnEnable before its child gets either.
    EXPECT_EQ(log, (Log{"root.Awake", "root sees its model", "root.OnEnable", "model.Awake", "model.OnEnable"}));
    EXPECT_EQ(placed.Transform().Parent(), &board.Transform());
    // The position passed in is in world space: 101 less the board's 100 leaves a local x of 1.
    EXPECT_NEAR(placed.Transform().LocalPosition().x, 1.0f, 1e-5f);
    const Vector3 model = placed.Transform().GetChild(0).Position();
    EXPECT_NEAR(model.x, 101.0f, 1e-5f);
    EXPECT_NEAR(model.y, 1.0f, 1e-5f);

    GameObject& second = Instantiate(pawn);
    EXPECT_NE(&second, &placed);
    EXPECT_EQ(builds, 2);
    second.GetComponent<PawnKind>()->kind = 6; // instances do not share state
    EXPECT_EQ(placed.GetComponent<PawnKind>()->kind, 4);

    // Drops the Awake and OnEnable entries of the second instance, leaving just the frame's hooks.
    log.clear();
    runtime.RunFrame();
    // Each phase runs through both instances before the next begins: four Starts, four Updates,
    // then four LateUpdates.
    EXPECT_EQ(log, (Log{"root.Start", "model.Start", "root.Start", "model.Start", "root.Update", "model.Update",
                        "root.Update", "model.Update", "root.LateUpdate", "model.LateUpdate", "root.LateUpdate",
                        "model.LateUpdate"}));
}

TEST_F(TemplateTest, TemplateThatDeactivatesItsRootWakesNothingUntilActivated) {
    Runtime runtime;
    Template hidden{"Hidden", [this](GameObject& root) {
                        root.AddComponent<HookRecorder>(log, "hidden");
                        // Runs inside the builder, before anything is woken, so Awake is postponed
                        // along with OnEnable.
                        root.SetActive(false);
                    }};
    GameObject& instance = hidden.Instantiate();
    EXPECT_TRUE(log.empty());
    instance.SetActive(true);
    EXPECT_EQ(log, (Log{"hidden.Awake", "hidden.OnEnable"}));
}

} // namespace

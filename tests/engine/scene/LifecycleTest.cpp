/*
 * Pins down when and in what order the engine calls a behaviour's hooks. Recorders append each
 * hook to a shared log, and tests compare it after adding, enabling, activating or destroying
 * things and after running frames. Awake and OnEnable run inside the call that makes the component
 * active, whereas Start waits for the next frame and comes before Update and LateUpdate. Clearing
 * the log part-way limits a comparison to what follows.
 */
#include "HookRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;
using EngineTest::HookRecorder;
using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    Log log; // outlives the runtime, whose tear-down still writes to it
    Runtime runtime;
};

TEST_F(LifecycleTest, ActiveObjectRunsHooksInOrderAcrossFrames) {
    GameObject& object = GameObject::Create("a");
    object.AddComponent<HookRecorder>(log, "a");
    // Already complete before a frame has run: both hooks are called from within AddComponent.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    runtime.RunFrames(2);
    // Start appears in the first frame and is not repeated in the second.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));

    log.clear();
    Destroy(object);
    // The object was destroyed before this frame began, so the frame brings its closing hooks and
    // no Update.
    runtime.RunFrame();
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, BehavioursAreCalledInCreationOrder) {
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    // Components are added in a different order from their objects, which shows that the order
    // follows the components' creation and not that of the objects.
    second.AddComponent<HookRecorder>(log, "b");
    first.AddComponent<HookRecorder>(log, "a");
    second.AddComponent<HookRecorder>(log, "c");
    log.clear();

    runtime.RunFrame();
    // A phase finishes for the three behaviours before the next begins, so an Update can rely on
    // the others having started.
    EXPECT_EQ(log, (Log{"b.Start", "a.Start", "c.Start", "b.Update", "a.Update", "c.Update",
                        "b.LateUpdate", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.Transform());
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // Awake.
    child.AddComponent<HookRecorder>(log, "c");
    runtime.RunFrame();
    EXPECT_TRUE(log.empty());

    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    // Switched off and on before a frame has run: OnDisable and OnEnable are called again, Awake
    // is not, and the pending Start still happens just once.
    parent.SetActive(false);
    parent.SetActive(true);
    runtime.RunFrame();
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeButNotAnInactiveChild) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& on = GameObject::Create("on", &parent.Transform());
    GameObject& off = GameObject::Create("off", &parent.Transform());
    on.AddComponent<HookRecorder>(log, "on");
    off.AddComponent<HookRecorder>(log, "off");
    // Its own OnDisable is called here and then cleared from the log, so a second one caused by
    // the parent would be visible.
    off.SetActive(false);
    log.clear();

    parent.SetActive(false);
    EXPECT_EQ(log, (Log{"on.OnDisable"}));
    // The parent's state changes the effective state of the child and leaves the child's own flag
    // set, so reactivating the parent can bring it back.
    EXPECT_FALSE(on.ActiveInHierarchy());
    EXPECT_TRUE(on.ActiveSelf());
    runtime.RunFrame();
    EXPECT_EQ(log, (Log{"on.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    GameObject& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<HookRecorder>(log, "a");
    // Awake and OnEnable already ran when the component was added; disabling it before the first
    // frame is what postpones Start.
    recorder.SetEnabled(false);
    runtime.RunFrame();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));

    log.clear();
    recorder.SetEnabled(true);
    runtime.RunFrame();
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    GameObject& object = GameObject::Create("a");
    auto& spawner = object.AddComponent<HookRecorder>(log, "a");
    spawner.onUpdate = [&] {
        // Clears the hook from inside the hook, so just one component is spawned. This works
        // because the recorder runs a copy, which keeps the captures alive during the call.
        spawner.onUpdate = nullptr;
        object.AddComponent<HookRecorder>(log, "b");
    };
    log.clear();

    runtime.RunFrame();
    // The new component wakes in the middle of a.Update, but gets no LateUpdate in this frame
    // because it has not started.
    EXPECT_EQ(log, (Log{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    log.clear();
    runtime.RunFrame();
    // The new component's Start comes ahead of both updates, and it then takes its place after the
    // older one.
    EXPECT_EQ(log, (Log{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectActivatedLaterWakesAllItsComponentsAfterTheyExist) {
    GameObject& object = GameObject::Create("a");
    object.SetActive(false);
    auto& first = object.AddComponent<HookRecorder>(log, "first");
    std::size_t siblingsSeen = 0;
    // Can be set after AddComponent because the object is inactive and Awake has not run yet.
    first.onAwake = [&] { siblingsSeen = object.GetComponents<HookRecorder>().size(); };
    object.AddComponent<HookRecorder>(log, "second");

    object.SetActive(true);
    EXPECT_EQ(siblingsSeen, 2u);
    // Components wake one at a time, Awake then OnEnable, so the first is enabled before the
    // second is awake, though it can already find it.
    EXPECT_EQ(log, (Log{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

// Uses its own runtime in an inner scope instead of the fixture, so that the log can be read after
// the runtime's destructor has run.
TEST(LifecycleTearDownTest, DisablesAndDestroysEveryObjectThatWoke) {
    Log log;
    {
        Runtime runtime;
        GameObject::Create("a").AddComponent<HookRecorder>(log, "a");
        GameObject& inactive = GameObject::Create("b");
        inactive.SetActive(false);
        inactive.AddComponent<HookRecorder>(log, "b");
        runtime.RunFrame();
        log.clear();
    }
    // The second object was inactive from before its component was added, so it did not wake and
    // gets no closing hooks.
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, GetComponentFindsDerivedTypesAndSkipsDestroyedOnes) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.Transform());
    GameObject& hidden = GameObject::Create("hidden", &root.Transform());
    hidden.SetActive(false);
    auto& onRoot = root.AddComponent<HookRecorder>(log, "r");
    auto& onChild = child.AddComponent<HookRecorder>(log, "c");
    auto& onHidden = hidden.AddComponent<HookRecorder>(log, "h");

    EXPECT_EQ(root.GetComponent<Behaviour>(), &onRoot);
    // The object's own component comes first, then those of its children. Inactive objects are
    // left out unless the argument is true.
    EXPECT_EQ(root.GetComponentsInChildren<HookRecorder>(), (std::vector<HookRecorder*>{&onRoot, &onChild}));
    EXPECT_EQ(root.GetComponentsInChildren<HookRecorder>(true),
              (std::vector<HookRecorder*>{&onRoot, &onChild, &onHidden}));
    // The search applies the rule to the object it starts from as well, so an inactive start
    // yields null.
    EXPECT_EQ(hidden.GetComponentInChildren<HookRecorder>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<HookRecorder>(true), &onHidden);

    // No frame is run before the lookups below, which shows that a destroyed component drops out
    // of searches at once; the child's is then the first match.
    Destroy(onRoot);
    EXPECT_EQ(root.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<HookRecorder>(), &onChild);
}

} // namespace

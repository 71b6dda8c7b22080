/*
 * Checks that destruction happens in two stages. Destroy takes effect at once for handles, lookups
 * and further updates, while OnDisable and OnDestroy run at the end of the next or current frame,
 * when the object also leaves its scene. Recorders on the objects write their hooks to a shared
 * log, which most tests clear after set-up so that the comparison covers the destruction alone.
 */
#include "HookRecorder.h"

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;
using EngineTest::HookRecorder;
using Log = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
protected:
    // Declared before the runtime so that it is destroyed after it; recorders still alive at
    // tear-down write their last hooks here.
    Log log;
    Runtime runtime;
};

TEST_F(DestroyTest, HandleTurnsEmptyAtTheDestroyCallAndHooksWaitForTheEndOfTheFrame) {
    GameObject& tile = GameObject::Create("tile");
    auto& recorder = tile.AddComponent<HookRecorder>(log, "tile");
    Handle<GameObject> selection = tile;
    Handle<HookRecorder> component = recorder;
    // Gets the tile's Awake, OnEnable and Start out of the way, so that the cleared log holds just
    // the frame of the destruction.
    runtime.RunFrame();
    log.clear();

    GameObject& destroyer = GameObject::Create("destroyer");
    auto& killer = destroyer.AddComponent<HookRecorder>(log, "killer");
    bool emptyRightAfter = false;
    killer.onUpdate = [&] {
        Destroy(tile);
        // Sampled inside the hook, because a check after the frame could not tell an immediate
        // change from one made at the frame's end.
        emptyRightAfter = !selection && component.Get() == nullptr;
    };
    runtime.RunFrame();

    EXPECT_TRUE(emptyRightAfter);
    EXPECT_TRUE(selection == nullptr);
    EXPECT_EQ(selection, Handle<GameObject>());
    // tile updated before the killer (creation order); after that it got no late work.
    EXPECT_EQ(log, (Log{"killer.Awake", "killer.OnEnable", "killer.Start", "tile.Update", "killer.Update",
                        "killer.LateUpdate", "tile.OnDisable", "tile.OnDestroy"}));
    // The tile has left the scene and the destroyer remains.
    EXPECT_EQ(SceneManager::Current().ActiveScene().ObjectCount(), 1u);
}

TEST_F(DestroyTest, DestroyingAParentTakesTheSubtreeComponentsFirstThenChildren) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.Transform());
    GameObject& grandchild = GameObject::Create("grandchild", &child.Transform());
    parent.AddComponent<HookRecorder>(log, "p");
    child.AddComponent<HookRecorder>(log, "c");
    grandchild.AddComponent<HookRecorder>(log, "g");
    Handle<GameObject> deepest = grandchild;
    runtime.RunFrame();
    log.clear();

    // Called between frames: the handle to the grandchild empties at once, but the hooks wait for
    // the next RunFrame, in which the subtree gets no Update.
    Destroy(parent);
    EXPECT_FALSE(deepest);
    EXPECT_TRUE(child.IsDestroyed());
    Destroy(child); // twice through the parent: nothing more
    runtime.RunFrame();
    EXPECT_EQ(log, (Log{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy", "g.OnDisable", "g.OnDestroy"}));
    EXPECT_EQ(SceneManager::Current().ActiveScene().ObjectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsItsObject) {
    GameObject& object = GameObject::Create("a");
    auto& doomed = object.AddComponent<HookRecorder>(log, "doomed");
    auto& kept = object.AddComponent<HookRecorder>(log, "kept");
    runtime.RunFrame();
    log.clear();

    Destroy(doomed);
    // The lookup passes over the doomed component before its hooks have run, although it was added
    // first.
    EXPECT_EQ(object.GetComponent<HookRecorder>(), &kept);
    runtime.RunFrame();
    EXPECT_EQ(log, (Log{"kept.Update", "kept.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(DestroyTest, DestroyFromOnDestroyIsHandledInTheSameFrame) {
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    auto& chain = first.AddComponent<HookRecorder>(log, "first");
    second.AddComponent<HookRecorder>(log, "second");
    // Queues a second destruction while the first is being carried out, so the end-of-frame work
    // has to pick up entries added during its own run.
    chain.onDestroy = [&] { Destroy(second); };
    Handle<GameObject> secondHandle = second;
    log.clear();

    Destroy(first);
    runtime.RunFrame();
    EXPECT_FALSE(secondHandle);
    // The first object was destroyed before its first frame, so it has no Start or Update. The
    // second was alive until the end of the frame and gets a full round of hooks before its own
    // end.
    EXPECT_EQ(log, (Log{"second.Start", "second.Update", "second.LateUpdate", "first.OnDisable", "first.OnDestroy",
                        "second.OnDisable", "second.OnDestroy"}));
    EXPECT_EQ(SceneManager::Current().ActiveScene().ObjectCount(), 0u);
}

TEST_F(DestroyTest, HandlesCompareByTargetAndReset) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Handle<GameObject> first = a;
    Handle<GameObject> again = &a;
    Handle<GameObject> other = b;
    EXPECT_EQ(first, again);
    EXPECT_FALSE(first == other);
    EXPECT_EQ(first->Name(), "a");

    // Empties this handle alone; the object and the other handle to it are unaffected.
    again.Reset();
    EXPECT_FALSE(again);
    EXPECT_TRUE(first);

    auto& recorder = a.AddComponent<HookRecorder>(log, "a");
    // Converts a handle to the derived type into one to its base. The converted handle still
    // follows the component's life and empties when the owning object is destroyed below.
    Handle<Behaviour> asBase = Handle<HookRecorder>(recorder);
    EXPECT_EQ(asBase.Get(), &recorder);
    Destroy(static_cast<GameObject*>(nullptr)); // ignored
    Destroy(a);
    EXPECT_FALSE(asBase);
    // A handle whose target is gone compares equal to one that was never set.
    EXPECT_EQ(first, Handle<GameObject>());
}

} // namespace

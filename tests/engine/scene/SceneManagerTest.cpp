/*
 * Checks loading scenes by name and what survives a change of scene. A scene is registered as a
 * function that creates its objects; LoadAsync queues a request, and the next frame runs that
 * function before its updates. A successful load replaces the active scene, while objects passed
 * to DontDestroyOnLoad live on in a separate kept scene. Other tests cover waiting for a load in a
 * routine, loading an unknown name and searching for objects across both scenes.
 */
#include "HookRecorder.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using EngineTest::HookRecorder;
using HookLog = std::vector<std::string>;

class SceneManagerTest : public ::testing::Test {
protected:
    // Outlives the runtime declared below it, whose tear-down makes the remaining recorders write
    // once more.
    HookLog log;
    Runtime runtime;
    // Taken after the runtime has been constructed, since members initialise in order and Current
    // refers to the manager in use at that moment.
    SceneManager& scenes = SceneManager::Current();

    void SetUp() override {
        // Registering creates nothing. The function runs when the scene is loaded, and the order
        // of creation here decides the order of the roots and of their hooks.
        scenes.Register("Init", [this] {
            GameObject::Create("loader").AddComponent<HookRecorder>(log, "loader");
            GameObject::Create("init").AddComponent<HookRecorder>(log, "init");
        });
        scenes.Register("Title", [this] { GameObject::Create("title").AddComponent<HookRecorder>(log, "title"); });
    }

    // Lists top-level objects, leaving children out, in the order in which the scene holds them.
    std::vector<std::string> RootNames(Scene& scene) {
        std::vector<std::string> names;
        for (GameObject* object : scene.RootObjects()) {
            names.push_back(object->Name());
        }
        return names;
    }
};

TEST_F(SceneManagerTest, LoadCompletesOnTheNextFrameBeforeUpdates) {
    const std::shared_ptr<SceneLoad> load = scenes.LoadAsync("Init");
    bool completedEvent = false;
    // Subscribed before the frame runs, since the load completes within it.
    const Subscription completed = load->Completed.AddListener([&] { completedEvent = true; });
    // The request has changed nothing yet: no scene function has run, and the load reports zero
    // progress.
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->Progress(), 0.0f);
    EXPECT_EQ(scenes.ActiveSceneName(), "");

    runtime.RunFrame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Succeeded());
    EXPECT_TRUE(completedEvent);
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(scenes.ActiveSceneName(), "Init");
    // Both objects awake before either starts; they start and update in the loading frame.
    EXPECT_EQ(log, (HookLog{"loader.Awake", "loader.OnEnable", "init.Awake", "init.OnEnable", "loader.Start", "init.Start",
                        "loader.Update", "init.Update", "loader.LateUpdate", "init.LateUpdate"}));
}

TEST_F(SceneManagerTest, SingleModeReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    scenes.LoadAsync("Init");
    runtime.RunFrame();
    // The scene function creates "loader" first, so it is the front root.
    GameObject& loader = *scenes.ActiveScene().RootObjects().front();
    DontDestroyOnLoad(loader);
    // The same expression now gives "init", because keeping the loader has moved it out of the
    // active scene. Swapping these steps would pick the wrong object.
    Handle<GameObject> init = scenes.ActiveScene().RootObjects().front();
    // Belongs to the active scene although its scene function did not create it, so it goes when
    // that scene is replaced.
    Handle<GameObject> loose = GameObject::Create("made at run time");
    log.clear();

    scenes.LoadAsync("Title");
    runtime.RunFrame();
    EXPECT_FALSE(init);
    EXPECT_FALSE(loose);
    EXPECT_EQ(RootNames(scenes.ActiveScene()), (std::vector<std::string>{"title"}));
    EXPECT_EQ(RootNames(scenes.KeptScene()), (std::vector<std::string>{"loader"}));
    EXPECT_EQ(scenes.ActiveSceneName(), "Title");
    // The old scene's closing hooks come before the new one's Awake. The loader gets no second
    // Awake or Start, and it still updates ahead of "title" because it is older.
    EXPECT_EQ(log, (HookLog{"init.OnDisable", "init.OnDestroy", "title.Awake", "title.OnEnable", "title.Start",
                            "loader.Update", "title.Update", "loader.LateUpdate", "title.LateUpdate"}));
}

TEST_F(SceneManagerTest, KeptObjectsChildrenSurviveAndNewChildrenJoinTheKeptScene) {
    GameObject& manager = GameObject::Create("manager");
    GameObject& banner = GameObject::Create("banner", &manager.Transform());
    DontDestroyOnLoad(banner); // not a root: it is lifted out and kept
    DontDestroyOnLoad(manager);
    // Created after its parent was kept, so the new object has to take its scene from the parent
    // and not from whichever scene is active.
    GameObject& later = GameObject::Create("later", &manager.Transform());
    Handle<GameObject> handles[] = {manager, banner, later};

    scenes.LoadAsync("Title");
    runtime.RunFrame();
    for (const Handle<GameObject>& handle : handles) {
        EXPECT_TRUE(handle);
    }
    EXPECT_EQ(banner.Transform().Parent(), nullptr);
    EXPECT_EQ(&later.Scene(), &scenes.KeptScene());
    // The manager, the banner lifted out of it, and the later child.
    EXPECT_EQ(scenes.KeptScene().ObjectCount(), 3u);
}

TEST_F(SceneManagerTest, RoutineOnAKeptObjectAwaitsTheLoadAcrossTheSceneChange) {
    // A loader that lives in the kept scene starts the load and waits for it, as the boot flow does.
    GameObject& loaderObject = GameObject::Create("loader");
    // Loading "Title" destroys what is in the active scene, so the object running the routine has
    // to be moved out of it first.
    DontDestroyOnLoad(loaderObject);
    auto& loader = loaderObject.AddComponent<HookRecorder>(log, "loader");
    std::vector<std::string> steps;
    const auto flow = [&]() -> Routine {
        // The small margin absorbs rounding in the clock: six steps of 1/60 s may sum to just
        // under 0.1, which would otherwise cost a seventh frame.
        while (Time::Now() + 1e-9 < 0.1) {
            co_await NextFrame();
        }
        steps.push_back("requested " + std::to_string(Time::FrameCount()));
        const std::shared_ptr<SceneLoad> load = SceneManager::Current().LoadAsync("Title");
        // The request is made in the routine step of frame 6, after that frame's chance to load
        // has passed, so this suspends until frame 7.
        co_await load;
        steps.push_back("loaded " + std::to_string(Time::FrameCount()) + " " + SceneManager::Current().ActiveSceneName());
    };
    loader.StartRoutine(flow());
    runtime.RunFrames(10);
    // Requested in frame 6 (0.1 s); the scene changes in frame 7, whose routine step sees it.
    EXPECT_EQ(steps, (std::vector<std::string>{"requested 6", "loaded 7 Title"}));
}

TEST_F(SceneManagerTest, UnknownSceneFailsWithoutTouchingTheActiveScene) {
    scenes.LoadAsync("Init");
    runtime.RunFrame();
    std::vector<std::string> errors;
    // The sink captures a local by reference, so it is removed again before the test ends. The
    // line arrives as a view, and emplace_back copies its text into a string.
    Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view line) {
        if (level == Engine::Log::Level::Error) {
            errors.emplace_back(line);
        }
    });
    // Muting does not stop the sink, which must still receive the error for the last check to
    // pass.
    Engine::Log::SetMuted(true);
    const std::shared_ptr<SceneLoad> load = scenes.LoadAsync("Home");
    runtime.RunFrame();
    // Log settings are reached through static calls and not through the fixture, so they are put
    // back for the tests that follow.
    Engine::Log::SetSink({});
    Engine::Log::SetMuted(false);

    // A failed load also counts as done, so code waiting for it is released and has to ask
    // Succeeded for the outcome.
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Succeeded());
    EXPECT_EQ(scenes.ActiveSceneName(), "Init");
    EXPECT_EQ(scenes.ActiveScene().RootObjects().size(), 2u);
    EXPECT_EQ(errors, (std::vector<std::string>{"Scene \"Home\" is not registered"}));
}

} // namespace

namespace {

TEST_F(SceneManagerTest, FindLooksThroughActiveObjectsOfTheActiveThenTheKeptScene) {
    GameObject& kept = GameObject::Create("button");
    DontDestroyOnLoad(kept);
    GameObject& menu = GameObject::Create("menu");
    GameObject& button = GameObject::Create("button", &menu.Transform());
    button.SetTag("Play");
    // Both scenes hold a "button", and the kept one is older. The active scene's still wins, even
    // though it is a child and not a root.
    EXPECT_EQ(GameObject::Find("button"), &button);
    EXPECT_EQ(GameObject::FindWithTag("Play"), &button);

    // Deactivating the parent hides the button below it from both searches. By name the kept one
    // is found instead; by tag there is no other match, so the result is null.
    menu.SetActive(false);
    EXPECT_EQ(GameObject::Find("button"), &kept);
    EXPECT_EQ(GameObject::FindWithTag("Play"), nullptr);
    Destroy(kept);
    // The kept button is out of the search as soon as it is destroyed, without a frame being run,
    // and the other one is still under an inactive parent.
    EXPECT_EQ(GameObject::Find("button"), nullptr);
}

} // namespace

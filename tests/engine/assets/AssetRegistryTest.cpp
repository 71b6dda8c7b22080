/*
 * Queues asset loads on a registry, runs runtime frames until their handles finish, and checks
 * timing, sharing, reference counts, failure and release. The first fixture registers three text
 * loaders that note when they run and collects error lines from the log; the second registers a
 * template whose builder counts its runs. A request never finishes inside the call that makes it,
 * so a test has to run a frame before it reads a result. The log's sink and mute setting outlive a
 * test, so what a fixture's SetUp changes there its TearDown puts back.
 */
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Engine;

class Host : public Behaviour {};

class AssetRegistryTest : public ::testing::Test {
protected:
    // Declared before the registry, which takes it in its initialiser: members are built in this
    // order and destroyed in reverse, so the runtime outlasts the registry.
    Runtime runtime;
    AssetRegistry registry{runtime};
    // Error lines alone; the sink drops the other levels, so a test can check an exact count.
    std::vector<std::string> errors;
    std::vector<std::string> order; // which loaders ran, in order

    void SetUp() override {
        // The sink holds this fixture's address, so it must be replaced before the fixture is
        // destroyed. The line arrives as a view and is copied into a string that stays valid after
        // the call.
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) {
                errors.emplace_back(line);
            }
        });
        // The tests count errors while the log is muted, so they rely on muting not to cut off the
        // sink.
        Log::SetMuted(true);
        for (const char* key : {"a", "b", "c"}) {
            // The key pointer is captured by value because the loader runs frames later, when the
            // loop variable is gone. It points at a string literal, which lasts for the whole
            // program.
            registry.Register<std::string>(key, [this, key](std::string&) {
                order.emplace_back(key);
                return std::make_shared<std::string>(std::string("text ") + key);
            });
        }
    }
    void TearDown() override {
        // An empty sink drops the lambda that points at this fixture.
        Log::SetSink({});
        Log::SetMuted(false);
    }

    // Frames until the handle is done, at most limit (limit + 1 means never).
    template <class T>
    int FramesUntilDone(const AssetHandle<T>& handle, int limit = 600) {
        // The frame is run before the handle is tested, so a result of 1 means done by the end of
        // the next frame. A handle that was done beforehand also gives 1, which is why tests check
        // IsDone first where that matters.
        for (int frames = 1; frames <= limit; ++frames) {
            runtime.RunFrame();
            if (handle.IsDone()) {
                return frames;
            }
        }
        return limit + 1;
    }

    // For loads on the worker thread: frames until the handle is done or a minute of real time
    // has passed, sleeping a little between frames. A count of frames would measure how soon
    // the machine schedules the worker, which on a loaded one can be long after any count.
    template <class T>
    bool RunUntilDone(const AssetHandle<T>& handle) {
        // A steady clock, so a change of the system time can't shorten or stretch the minute.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked again rather than assumed false after the deadline, since the last frame may have
        // finished the load.
        return handle.IsDone();
    }
};

TEST_F(AssetRegistryTest, ALoadCompletesOnALaterFrameNeverInTheCall) {
    runtime.RunFrame();
    AssetHandle<std::string> handle = registry.LoadAssetAsync<std::string>("a");
    int completions = 0;
    handle.OnCompleted([&](const AssetHandle<std::string>& done) {
        ++completions;
        EXPECT_EQ(*done.Result(), "text a");
    });
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AssetStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(order.empty()) << "the loader must not run inside the call";
    runtime.RunFrame();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AssetStatus::Succeeded);
    EXPECT_EQ(*handle.Result(), "text a");
    EXPECT_EQ(completions, 1);
    // No frame runs between this line and the check, so the count can go from 1 to 2 only by a
    // callback inside OnCompleted itself.
    handle.OnCompleted([&](const AssetHandle<std::string>&) { ++completions; });
    EXPECT_EQ(completions, 2) << "a completed handle calls back at once";

    // Already loaded: shared, not reloaded, and still not handed out inside the call.
    AssetHandle<std::string> again = registry.LoadAssetAsync<std::string>("a");
    EXPECT_FALSE(again.IsDone());
    EXPECT_EQ(FramesUntilDone(again), 1);
    EXPECT_EQ(again.Result(), handle.Result());
    // Two handles, one run of the loader: loads and references are counted apart.
    EXPECT_EQ(registry.LoadCount("a"), 1);
    EXPECT_EQ(registry.ReferenceCount("a"), 2);
}

TEST_F(AssetRegistryTest, AListLoadsEachKeyOnceAndCallsBackPerItem) {
    std::vector<std::string> items;
    AssetHandle<std::string> handle = registry.LoadAssetsAsync<std::string>(
        {"b", "a", "b", "c", "a"}, [&](const std::shared_ptr<std::string>& item) { items.push_back(*item); });
    // A separate request in flight for the same key joins the same load.
    AssetHandle<std::string> single = registry.LoadAssetAsync<std::string>("c");
    // Duplicates go and first appearance sets the order: b, a, b, c, a becomes b, a, c. The
    // results below follow the same order, so index 0 is b and index 2 is c.
    EXPECT_EQ(handle.Operation()->Keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(FramesUntilDone(handle), 1);
    EXPECT_TRUE(single.IsDone());
    EXPECT_EQ(order.size(), 3u) << "each distinct key loads once";
    EXPECT_EQ(items.size(), 3u);
    const std::vector<std::shared_ptr<std::string>> results = handle.Results();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(*results[0], "text b");
    EXPECT_EQ(*results[2], "text c");
    // The list names b twice but holds one reference to it. The count for c is 2, one from the
    // list and one from the single request.
    EXPECT_EQ(registry.ReferenceCount("b"), 1);
    EXPECT_EQ(registry.ReferenceCount("c"), 2);
}

TEST_F(AssetRegistryTest, OneFailureFailsTheListButKeepsTheOthersLoaded) {
    // The loader for b stays registered; the artificial failure makes the load fail in spite of
    // it, while "missing" fails because it has no loader.
    registry.SetArtificialFailure("b", "disk on fire");
    std::vector<std::string> items;
    AssetHandle<std::string> handle = registry.LoadAssetsAsync<std::string>(
        {"a", "b", "missing"}, [&](const std::shared_ptr<std::string>& item) { items.push_back(*item); });
    EXPECT_EQ(FramesUntilDone(handle), 1);
    EXPECT_EQ(handle.Status(), AssetStatus::Failed);
    EXPECT_EQ(items, std::vector<std::string>{"text a"});
    // Failed keys leave no empty slot, so after a failure an index into the results no longer
    // matches an index into the requested keys.
    ASSERT_EQ(handle.Results().size(), 1u);
    EXPECT_TRUE(registry.IsLoaded("a"));
    EXPECT_FALSE(registry.IsLoaded("b"));
    EXPECT_EQ(registry.ReferenceCount("b"), 0) << "a failed key holds no reference";
    ASSERT_EQ(errors.size(), 2u);
    // The two lines are joined so that the check doesn't depend on which failure is logged first.
    EXPECT_NE(std::string(errors[0] + errors[1]).find("disk on fire"), std::string::npos);
    EXPECT_NE(std::string(errors[0] + errors[1]).find("missing"), std::string::npos);

    // The failure is not remembered: once the condition goes, the key loads.
    registry.ClearArtificialConditions();
    AssetHandle<std::string> retry = registry.LoadAssetAsync<std::string>("b");
    EXPECT_EQ(FramesUntilDone(retry), 1);
    EXPECT_EQ(retry.Status(), AssetStatus::Succeeded);
}

TEST_F(AssetRegistryTest, AWrongTypeIsAFailedLoadNotABadCast) {
    // The key was registered as a string. The empty order at the end shows that the mismatch is
    // found before the loader runs.
    AssetHandle<int> handle = registry.LoadAssetAsync<int>("a");
    EXPECT_EQ(FramesUntilDone(handle), 1);
    EXPECT_EQ(handle.Status(), AssetStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(order.empty());
}

TEST_F(AssetRegistryTest, ReleasingTheLastReferenceUnloads) {
    AssetHandle<std::string> first = registry.LoadAssetAsync<std::string>("a");
    AssetHandle<std::string> second = registry.LoadAssetAsync<std::string>("a");
    // Waiting for the second handle is enough, as both requests share one load.
    FramesUntilDone(second);
    // A weak pointer sees the asset without keeping it alive, so it expires once the registry and
    // the handles have let go.
    const std::weak_ptr<std::string> watched = first.Result();
    first.Release();
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_TRUE(registry.IsLoaded("a"));
    first.Release(); // a second release of the same request changes nothing
    EXPECT_EQ(registry.ReferenceCount("a"), 1);

    // Release works on a const copy because it acts on the request behind the handle. This gives
    // up the last reference, so it also invalidates second and unloads the asset.
    const AssetHandle<std::string> copy = second;
    copy.Release();
    EXPECT_FALSE(second.IsValid()) << "copies share one request";
    EXPECT_FALSE(registry.IsLoaded("a"));
    EXPECT_TRUE(watched.expired()) << "the registry must not keep the asset alive";

    AssetHandle<std::string> reload = registry.LoadAssetAsync<std::string>("a");
    FramesUntilDone(reload);
    // Unloading doesn't reset the count, so the reload makes it 2.
    EXPECT_EQ(registry.LoadCount("a"), 2);
}

TEST_F(AssetRegistryTest, ReleasingWhileLoadingDropsTheResult) {
    // Three frames of delay keep the load pending after the single frame run before the release.
    registry.SetArtificialDelay("a", 0.0, 3);
    bool called = false;
    AssetHandle<std::string> handle =
        registry.LoadAssetsAsync<std::string>({"a"}, [&](const std::shared_ptr<std::string>&) { called = true; });
    runtime.RunFrame();
    handle.Release();
    // Five frames go past the three of the delay, so a callback that had survived the release
    // would have run by now.
    runtime.RunFrames(5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(registry.IsLoaded("a"));
    EXPECT_EQ(registry.ReferenceCount("a"), 0);
}

TEST_F(AssetRegistryTest, ArtificialDelaysHoldTheLoadBack) {
    struct Case {
        double seconds;
        int frames;
        int expectedFrames;
    };
    // At 60 frames a second: 0.5 s is 30 frames; the larger of the two delays wins.
    for (const Case& c : {Case{0.0, 0, 1}, Case{0.0, 4, 4}, Case{0.5, 0, 30}, Case{0.5, 45, 45}, Case{1.0, 10, 60}}) {
        // Traced: 0.5 s with 45 frames compares 30 to 45 and takes 45; 1.0 s with 10 frames
        // compares 60 to 10 and takes 60. With no delay the answer is still 1, since a load needs
        // a frame.
        registry.SetArtificialDelay("a", c.seconds, c.frames);
        AssetHandle<std::string> handle = registry.LoadAssetAsync<std::string>("a");
        EXPECT_EQ(FramesUntilDone(handle), c.expectedFrames) << c.seconds << " s, " << c.frames << " frames";
        // Gives up the last reference, so the next case loads afresh. An asset still loaded would
        // be shared after one frame, whatever the delay.
        handle.Release();
    }
}

TEST_F(AssetRegistryTest, WorkerLoadsAreDeliveredOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id loadedOn;
    registry.Register<std::string>(
        "decoded",
        [&loadedOn](std::string&) {
            // Written on the worker and read by the test after the handle is done, so the
            // assertion on RunUntilDone has to come before the reads.
            loadedOn = std::this_thread::get_id();
            return std::make_shared<std::string>("pcm");
        },
        AssetRegistry::LoadThread::Worker);
    std::thread::id deliveredOn;
    AssetHandle<std::string> handle = registry.LoadAssetsAsync<std::string>(
        {"decoded"}, [&](const std::shared_ptr<std::string>&) { deliveredOn = std::this_thread::get_id(); });
    ASSERT_TRUE(RunUntilDone(handle));
    ASSERT_EQ(handle.Status(), AssetStatus::Succeeded);
    EXPECT_NE(loadedOn, main);
    EXPECT_EQ(deliveredOn, main);
}

TEST_F(AssetRegistryTest, AnUnreadableSoundFailsOnTheWorkerAndIsLogged) {
    registry.RegisterAudioFile("splash", "no-such-folder/splash.wav");
    // The type has to match the registered one exactly, const included, or the load is refused
    // before the file is tried.
    AssetHandle<const AudioClip> handle = registry.LoadAssetAsync<const AudioClip>("splash");
    ASSERT_TRUE(RunUntilDone(handle));
    EXPECT_EQ(handle.Status(), AssetStatus::Failed);
    EXPECT_FALSE(handle.Error().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("splash"), std::string::npos);
    // Asked for without const, it is another type: refused rather than cast.
    AssetHandle<AudioClip> mutableClip = registry.LoadAssetAsync<AudioClip>("splash");
    FramesUntilDone(mutableClip);
    // The failed load counted as 1 although it gave no asset. Failures aren't remembered, so a
    // second attempt would have made it 2; staying at 1 shows the refused request never started
    // one.
    EXPECT_EQ(registry.LoadCount("splash"), 1);
}

TEST_F(AssetRegistryTest, ARoutineAwaitsAHandle) {
    GameObject& object = GameObject::Create("loader");
    Host& host = object.AddComponent<Host>();
    registry.SetArtificialDelay("b", 0.0, 5);
    std::string got;
    int resumedFrame = 0;
    struct Loader {
        // A static function with parameters, because a coroutine keeps its parameters in its own
        // frame, whereas a lambda's captures live in the lambda object and could be gone on
        // resumption. The references point at locals of the test, which outlive the frames run
        // below.
        static Routine Run(AssetRegistry& registry, std::string& got, int& frame) {
            // The handle lives in the coroutine's frame, so it is still there after the wait. The
            // result is then read without a null check, which relies on the load succeeding.
            AssetHandle<std::string> handle = registry.LoadAssetAsync<std::string>("b");
            co_await handle;
            got = *handle.Result();
            frame = Time::FrameCount();
        }
    };
    // Puts the request after frame 1. With a delay of 5, frames 2 to 6 pass and the load is done
    // in frame 6.
    runtime.RunFrame();
    host.StartRoutine(Loader::Run(registry, got, resumedFrame));
    runtime.RunFrames(10);
    EXPECT_EQ(got, "text b");
    EXPECT_EQ(resumedFrame, 6) << "done in frame 6's input step, so the routine step of frame 6 sees it";
}

TEST_F(AssetRegistryTest, InstantiatesLoadedTemplatesAndNothingOnFailure) {
    registry.RegisterTemplate("pawn", std::make_shared<Template>("Pawn", [](GameObject&) {}));
    registry.RegisterTemplate("broken", std::make_shared<Template>("Broken", [](GameObject&) {}));
    registry.SetArtificialFailure("broken", "corrupt");
    // Even a template registered as a finished object must be loaded first; until then the call
    // returns null rather than waiting.
    EXPECT_EQ(registry.Instantiate(AssetReference("pawn")), nullptr) << "not loaded yet";

    AssetHandle<Template> pawn = registry.LoadAssetAsync<Template>("pawn");
    AssetHandle<Template> broken = registry.LoadAssetAsync<Template>("broken");
    // Both requests were made between the same two frames and neither is delayed, so broken has
    // finished as well.
    FramesUntilDone(pawn);
    GameObject* made = registry.Instantiate(pawn, Vector3(1, 2, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Pawn");
    EXPECT_EQ(made->Transform().Position(), Vector3(1, 2, 0));
    // Works by key now because the pawn handle still holds the template loaded.
    EXPECT_NE(registry.Instantiate(AssetReference("pawn")), nullptr);

    // The failed load logged an error of its own; clearing it leaves the one that Instantiate
    // adds.
    errors.clear();
    EXPECT_EQ(registry.Instantiate(broken), nullptr);
    EXPECT_EQ(GameObject::Find("Broken"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AssetRegistryTest, AnEmptyListCompletesOnTheNextFrame) {
    // With no keys there is nothing to fail, so the list succeeds, but it keeps the rule of not
    // finishing inside the call.
    AssetHandle<std::string> handle = registry.LoadAssetsAsync<std::string>({});
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(FramesUntilDone(handle), 1);
    EXPECT_EQ(handle.Status(), AssetStatus::Succeeded);
}

// A download: loads asked for before the asset is on the device wait for it instead of failing.
TEST_F(AssetRegistryTest, AnAwaitedKeyLoadsWhenItArrivesAndIsFetchedOnce) {
    int fetches = 0;
    // Registers a way to ask for the asset instead of a loader. The first load or prefetch calls
    // it, and later ones join the wait.
    registry.RegisterAwaited<std::string>("late", [&] { ++fetches; });
    AssetHandle<std::string> first = registry.LoadAssetAsync<std::string>("late");
    EXPECT_EQ(fetches, 1);
    // The limit is 30, so 31 is the helper's value for never done.
    EXPECT_EQ(FramesUntilDone(first, 30), 31) << "a load waits while the asset is not there";
    AssetHandle<std::string> second = registry.LoadAssetAsync<std::string>("late");
    registry.Prefetch("late");
    EXPECT_EQ(fetches, 1) << "one fetch for every load that waits";
    EXPECT_TRUE(errors.empty());

    // A real loader under the same key ends the wait, and one frame then completes both requests
    // with one shared asset.
    registry.Register<std::string>("late", [](std::string&) { return std::make_shared<std::string>("arrived"); });
    EXPECT_FALSE(registry.IsAwaited("late"));
    EXPECT_EQ(FramesUntilDone(second), 1);
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(*first.Result(), "arrived");
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(registry.ReferenceCount("late"), 2);
}

TEST_F(AssetRegistryTest, AnUnavailableKeyFailsItsWaitersAndIsFetchedAgainLater) {
    int fetches = 0;
    registry.RegisterAwaited<std::string>("late", [&] { ++fetches; });
    // This key has a loader already, so prefetching it fetches nothing; the count of 1 comes from
    // "late" alone.
    registry.Prefetch("a");
    registry.Prefetch("late");
    EXPECT_EQ(fetches, 1) << "a prefetch asks before any load";
    AssetHandle<std::string> waiting = registry.LoadAssetAsync<std::string>("late");
    EXPECT_EQ(fetches, 1);
    // Ends the current fetch as a failure: the waiting request fails with this reason and its
    // reference is dropped, but the key stays awaited, so the next load starts a new fetch.
    registry.Unavailable("late", "offline");
    EXPECT_EQ(FramesUntilDone(waiting), 1);
    EXPECT_EQ(waiting.Status(), AssetStatus::Failed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("offline"), std::string::npos) << errors[0];
    EXPECT_EQ(registry.ReferenceCount("late"), 0);

    AssetHandle<std::string> retry = registry.LoadAssetAsync<std::string>("late");
    EXPECT_EQ(fetches, 2) << "the next load asks again";
    EXPECT_TRUE(registry.IsAwaited("late"));
    registry.Register<std::string>("late", [](std::string&) { return std::make_shared<std::string>("arrived"); });
    EXPECT_EQ(FramesUntilDone(retry), 1);
    EXPECT_EQ(retry.Status(), AssetStatus::Succeeded);
}

} // namespace

namespace {

using namespace Engine;

// Works with instance handles, which stand for a template reference and the object built from it
// together. Nothing is built in the call, so the build count tells whether a later frame made
// anything.
class InstantiateAsyncTest : public ::testing::Test {
protected:
    Runtime runtime;
    AssetRegistry registry{runtime};
    int builds = 0;

    void SetUp() override {
        Log::SetMuted(true);
        // The builder runs when an instance is made, not at registration, and adds a child so that
        // the instance is a small hierarchy. It captures the fixture to count its runs.
        registry.RegisterTemplate("env", std::make_shared<Template>("Environment", [this](GameObject& root) {
            ++builds;
            GameObject::Create("Rock", &root.Transform());
        }));
    }
    void TearDown() override { Log::SetMuted(false); }
};

TEST_F(InstantiateAsyncTest, BuildsOnALaterFrameAndReleaseDestroysTheInstance) {
    GameObject& parent = GameObject::Create("Title");
    parent.Transform().SetPosition({0.0f, 10.0f, 0.0f});
    InstanceHandle first = registry.InstantiateAsync("env", Vector3(1.0f, 0.0f, 0.0f), Quaternion::Identity(),
                                                     &parent.Transform());
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(builds, 0);
    runtime.RunFrame();
    ASSERT_TRUE(first.HoldsLiveInstance());
    EXPECT_EQ(first.Status(), AssetStatus::Succeeded);
    EXPECT_EQ(&first.Result()->Transform().Parent()->GameObject(), &parent);
    // The parent sits at y 10, so adding its offset would give (1, 10, 0). The position comes back
    // as it was passed.
    EXPECT_EQ(first.Result()->Transform().Position(), Vector3(1.0f, 0.0f, 0.0f));

    // A second environment replaces the first once it is there, as the title screen does.
    InstanceHandle second = registry.InstantiateAsync("env");
    runtime.RunFrame();
    ASSERT_TRUE(second.HoldsLiveInstance());
    // Taken before the release, since the instance handle gives up its object then. This handle
    // turns false when the object is destroyed, where a raw pointer would dangle.
    const Handle<GameObject> old = first.Result();
    first.Release();
    EXPECT_FALSE(old) << "releasing an instance handle destroys the instance";
    // The two instances held a reference each; releasing the first takes the count from 2 to 1, so
    // the template stays loaded for the second.
    EXPECT_EQ(registry.ReferenceCount("env"), 1);
    second.Release();
    EXPECT_FALSE(registry.IsLoaded("env"));
}

TEST_F(InstantiateAsyncTest, NothingIsMadeAfterAnEarlyReleaseAFailureOrALostParent) {
    InstanceHandle early = registry.InstantiateAsync("env");
    early.Release();
    // One frame is enough to build an instance, so two would show a build that the release had
    // failed to stop.
    runtime.RunFrames(2);
    EXPECT_EQ(builds, 0);

    registry.SetArtificialFailure("env", "gone");
    InstanceHandle failed = registry.InstantiateAsync("env");
    runtime.RunFrame();
    EXPECT_TRUE(failed.IsDone());
    EXPECT_EQ(failed.Status(), AssetStatus::Failed);
    EXPECT_EQ(failed.Result(), nullptr);
    registry.ClearArtificialConditions();

    GameObject& parent = GameObject::Create("Doomed");
    InstanceHandle orphan = registry.InstantiateAsync("env", Vector3::Zero(), Quaternion::Identity(), &parent.Transform());
    // The parent goes after the request and before the frame that would build. The request then
    // fails instead of making an instance with no parent.
    Destroy(parent);
    runtime.RunFrame();
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_EQ(orphan.Status(), AssetStatus::Failed);
    // Still 0 after all three cases, so the builder was never entered, rather than its object
    // being made and then removed.
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(GameObject::Find("Environment"), nullptr);
}

} // namespace

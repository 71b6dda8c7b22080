/*
 * Runs AssetLoader against a registry of small templates and follows a load from its start to the
 * hand-over, when the board is built and a cover is hidden. The fixture sets the difficulty,
 * registers the templates and plugs a fake watchdog and two fake covers into the static pointers
 * of SceneCoverLink. Tests then delay or fail a single key, run the scene for a stretch of
 * simulated time, and read the counters of the fakes, the board's tables and the registry's
 * reference counts. Delays and failures have to be set before MakeLoader, so that they are in
 * place when loading begins.
 */
#include "PuzzleScene.h"

#include "brenvik/game/AssetLoader.h"
#include "brenvik/game/SceneBuilder.h"
#include "brenvik/presentation/SceneCoverLink.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace PuzzleTest;
using Brenvik::AssetLoader;
using Brenvik::SceneCoverLink;

// Fires by the engine's clock and not by a callback: the timeout counts as running until
// firesAfter seconds have passed since the start. A negative startedAt means that it is not
// running.
class FakeWatchdog final : public SceneCoverLink::Watchdog {
public:
    double firesAfter = 10.0;
    double startedAt = -1.0;
    int stops = 0;
    void StartTimeout() override { startedAt = Engine::Time::Now(); }
    void StopTimeout() override {
        ++stops;
        startedAt = -1.0;
    }
    bool IsTimeoutRunning() const override {
        // The small margin lets a clock that summed up many frames, and landed just short of the
        // limit, count as having reached it.
        return startedAt >= 0.0 && Engine::Time::Now() < startedAt + firesAfter - 1e-6;
    }
};

class FakeCover final : public SceneCoverLink::Cover {
public:
    int hides = 0;
    void Hide() override { ++hides; }
};

bool MetaBallCameraExists() {
    for (const Engine::GameObject* root : Engine::SceneManager::Current().ActiveScene().RootObjects()) {
        if (root->Name() == "MetaBallCamera") {
            return true;
        }
    }
    return false;
}

// The puzzle scene as the game starts it: templates registered by key, the loader on its own
// object, the covers and the watchdog behind their seams.
class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest() {
        Vellmar::GameManager::difficulty = 1;
        registry.RegisterTemplate("tile", std::make_shared<Engine::Template>("Tile", BuildTile));
        const std::pair<const char*, PawnType> pawns[] = {{"pawn/normal", PawnType::Normal},
                                                          {"pawn/dragonfly", PawnType::Dragonfly}};
        for (const auto& [key, type] : pawns) {
            registry.RegisterTemplate(key, std::make_shared<Engine::Template>(key, PawnBuilder(type)));
        }
        registry.RegisterTemplate("enemy/1", std::make_shared<Engine::Template>("Enemy", BuildEnemyModel));
        registry.RegisterTemplate("animated/1", std::make_shared<Engine::Template>("Animated", BuildAnimatedEnemy));
        registry.RegisterTemplate("reed", std::make_shared<Engine::Template>("Reed", [this](Engine::GameObject& root) {
            // An offset of its own, so that the test can tell whether the reed was placed below
            // the builder: (3, 0, 1) under (0, -1, 0) ends at (3, -1, 1).
            root.Transform().SetLocalPosition({3, 0, 1});
            // Noted while the reed is being made, since a look after the hand-over could not tell
            // which of the two came first.
            decorationSawCamera = MetaBallCameraExists();
        }));
        registry.RegisterTemplate("metaball", std::make_shared<Engine::Template>("MetaBallCamera", [](Engine::GameObject&) {}));
        builder = &Engine::GameObject::Create("Scenery").AddComponent<Brenvik::SceneBuilder>();
        builder->Transform().SetLocalPosition({0, -1, 0});
        scene.master->SetSceneBuilder(builder);
        SceneCoverLink::loaderTimeout = &watchdog;
        SceneCoverLink::loadingScreen = &loading;
        SceneCoverLink::transitionGame = &transition;
    }

    ~AssetLoaderTest() override {
        // The static pointers lead to members of this fixture, which die right after this body, so
        // they are cleared first.
        SceneCoverLink::loaderTimeout = nullptr;
        SceneCoverLink::loadingScreen = nullptr;
        SceneCoverLink::transitionGame = nullptr;
    }

    AssetLoader& MakeLoader() {
        // Of the five entries, the one at index 1 is filled, matching the difficulty set in the
        // constructor.
        std::vector<AssetLoader::DifficultyAssets> difficulties(5);
        difficulties[1] = {"enemy/1", "animated/1", {"reed"}};
        return Engine::GameObject::Create("Loader").AddComponent<AssetLoader>(
            Engine::AssetReference("tile"),
            std::vector<AssetLoader::PawnTypes>{{PawnType::Normal, "pawn/normal"},
                                                {PawnType::Dragonfly, "pawn/dragonfly"},
                                                {PawnType::Normal, "pawn/normal"}},
            difficulties, Engine::AssetReference("metaball"));
    }

    PuzzleScene scene{HexLevel(2, {2, -2}, {{{-2, 0}, PawnType::Dragonfly}, {{1, 0}, PawnType::Enemy}})};
    // Must stay below scene: the registry is built on its runtime, and members are destroyed in
    // reverse order, so the registry goes first.
    Engine::AssetRegistry registry{scene.runtime};
    Brenvik::SceneBuilder* builder = nullptr;
    FakeWatchdog watchdog;
    FakeCover loading;
    FakeCover transition;
    bool decorationSawCamera = false;
};

TEST_F(AssetLoaderTest, EverythingLoadsThenTheBoardIsBuiltAndTheOverlayLowered) {
    AssetLoader& loader = MakeLoader();
    for (int i = 0; i < 30 && !loader.HandedOver(); ++i) {
        scene.runtime.RunFrame();
        // Checked after each frame, so a board that is built before the loader reports its
        // hand-over is caught.
        EXPECT_TRUE(scene.board->Tiles().Empty() || loader.HandedOver());
    }
    ASSERT_TRUE(loader.HandedOver());
    EXPECT_EQ(scene.board->Tiles().Size(), 19u);
    EXPECT_EQ(scene.PawnAt({1, 0})->Type(), PawnType::Enemy);
    ASSERT_NE(scene.PawnAt({1, 0})->GetEnemyModel(), nullptr);
    EXPECT_TRUE(decorationSawCamera) << "the meta-ball camera is made before the hand-over";
    ASSERT_EQ(builder->Transform().ChildCount(), 1u);
    EXPECT_EQ(builder->Transform().GetChild(0).Position(), (Engine::Vector3{3, -1, 1}));
    EXPECT_TRUE(loader.HasLoaded());
    EXPECT_EQ(watchdog.stops, 1);
    EXPECT_EQ(loading.hides, 1);
    EXPECT_EQ(transition.hides, 0);
    // A template listed twice is loaded and held once.
    EXPECT_EQ(registry.ReferenceCount("pawn/normal"), 1);
    EXPECT_EQ(registry.LoadCount("pawn/normal"), 1);
}

TEST_F(AssetLoaderTest, AWatchdogThatFiredFirstStillSeesTheBoardBuiltButNotLoaded) {
    // 11 seconds lie past the watchdog's 10. At 10.5 it has fired while the template is still on
    // its way; at 11.5 the template has arrived and the board is built.
    registry.SetArtificialDelay("animated/1", 11.0);
    Vellmar::GameManager::transitionGameActive = true;
    AssetLoader& loader = MakeLoader();
    scene.runtime.RunFor(10.5);
    EXPECT_FALSE(loader.HandedOver());
    EXPECT_FALSE(watchdog.IsTimeoutRunning());
    scene.runtime.RunFor(1.0);
    ASSERT_TRUE(loader.HandedOver());
    EXPECT_FALSE(loader.HasLoaded());
    // The watchdog had already fired, so the loader must not stop it, and this is also why
    // HasLoaded stays false.
    EXPECT_EQ(watchdog.stops, 0);
    EXPECT_EQ(transition.hides, 1);
    EXPECT_EQ(loading.hides, 0);
    EXPECT_FALSE(Vellmar::GameManager::transitionGameActive);
    EXPECT_EQ(scene.board->Tiles().Size(), 19u);
}

TEST_F(AssetLoaderTest, AFailedLoadEndsTheLoadAndLeavesTheCoverUp) {
    registry.SetArtificialFailure("enemy/1", "broken on purpose");
    AssetLoader& loader = MakeLoader();
    scene.runtime.RunFrames(30);
    EXPECT_FALSE(loader.HandedOver());
    EXPECT_TRUE(scene.board->Tiles().Empty());
    EXPECT_EQ(loading.hides, 0);
    // Thirty frames are far less than the 10 seconds of the timeout, so it is still counting and
    // can deal with the failed load.
    EXPECT_TRUE(watchdog.IsTimeoutRunning());
}

TEST_F(AssetLoaderTest, DestroyingTheLoaderMidwayReleasesWhatItHolds) {
    // Holds the load open: after one second the other templates are held, and the reed is still
    // four seconds away.
    registry.SetArtificialDelay("reed", 5.0);
    AssetLoader& loader = MakeLoader();
    scene.runtime.RunFor(1.0);
    ASSERT_EQ(registry.ReferenceCount("tile"), 1);
    ASSERT_EQ(registry.ReferenceCount("enemy/1"), 1);
    Engine::Destroy(loader.GameObject());
    // Destruction takes effect with the frame, so the counts are read after it.
    scene.runtime.RunFrame();
    EXPECT_EQ(registry.ReferenceCount("tile"), 0);
    EXPECT_EQ(registry.ReferenceCount("enemy/1"), 0);
    EXPECT_EQ(registry.ReferenceCount("pawn/normal"), 0);
    EXPECT_EQ(registry.ReferenceCount("reed"), 0);
    // Runs past the moment the reed would arrive, to show that a late arrival does not build the
    // board for a loader that is gone.
    scene.runtime.RunFor(6.0);
    EXPECT_TRUE(scene.board->Tiles().Empty());
}

} // namespace

/*
 * Drives the scene loader on a simulated clock and checks which scene opens, at what time and how
 * often. A test boots the game, advances it by frames or seconds, asks the loader for a scene, and
 * then reads the active scene, the opening time kept under the scene's name, or the build count.
 * Two conditions hold back the first load: three seconds of start-up time and a ready splash.
 * Later loads skip both, so they are timed to the next frame.
 */
#include "FlowFixture.h"

#include <algorithm>

namespace FlowSupport {
namespace {

TEST_F(FlowTest, BootOpensTheTitleOnceStartUpTimeHasPassed) {
    Boot({});
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }));
    // The small allowance below 3.0 absorbs rounding from adding up frame times; the two frames
    // above it leave room for the request to be carried out.
    EXPECT_GE(openedAt[Vellmar::SceneLoader::titleScene], 3.0 - 1e-6);
    EXPECT_LE(openedAt[Vellmar::SceneLoader::titleScene], 3.0 + 2 * frame);
    EXPECT_EQ(Vellmar::GameManager::previousScene, Vellmar::SceneLoader::initScene);
    // Boot read the save file and the texts before it asked for the title.
    EXPECT_EQ(Vellmar::GameManager::SaveSlots().size(), 3u);
    EXPECT_EQ(Vellmar::Translations::GetStringValue("Skip"), "Skip");
}

// The start-up minimum runs from the application's start, so time spent before the first frame
// (a page downloading the game) counts towards it instead of adding to it.
TEST_F(FlowTest, StartUpTimeCountsFromTheApplicationsStart) {
    struct Case {
        // Seconds already on the application's clock at the first frame. What remains of the three
        // seconds is the wait in frames: with 1.0 gone, 2.0 seconds are left, so 2.0 / frame.
        double startedAgo;
        double framesOfWait;
    };
    const Case cases[] = {
        {0.0, 3.0 / frame},
        {1.0, 2.0 / frame},
        {2.5, 0.5 / frame},
        {4.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startedAgo);
        Boot({.startedAgo = c.startedAgo});
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }));
        // A head start longer than the minimum moves the earliest opening time: at 4.0 the clock
        // is already past 3.0, so the title cannot open before 4.0.
        EXPECT_GE(openedAt[Vellmar::SceneLoader::titleScene], std::max(3.0, c.startedAgo) - 1e-6);
        // The frame count shows how long the player really waited, which the opening time on the
        // clock does not tell.
        EXPECT_GE(Engine::Time::FrameCount(), c.framesOfWait - 1e-6);
        EXPECT_LE(Engine::Time::FrameCount(), c.framesOfWait + 3);
        // The fixture is renewed by hand so that the next case boots from a fresh state. The last
        // SetUp is matched by the TearDown the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(FlowTest, BootWaitsForTheSplashEvenAfterStartUpTime) {
    Boot({.splashDelay = 5.0});
    // At 4.5 seconds the three-second minimum is over but the splash, due at 5.0, is not, so the
    // splash alone keeps the boot scene open.
    runtime->RunFor(4.5);
    EXPECT_EQ(ActiveScene(), Vellmar::SceneLoader::initScene);
    EXPECT_FALSE(Overlay().isReady);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }));
    EXPECT_TRUE(Overlay().isReady);
    EXPECT_LE(openedAt[Vellmar::SceneLoader::titleScene], 5.0 + 3 * frame);
}

TEST_F(FlowTest, EarlyLoadWaitsForStartUpTimeAndLaterLoadStartsAtOnce) {
    Boot({.withInit = false});
    runtime->RunFor(1.0);
    // Asked at 1.0, the load has to be held for about two more seconds rather than dropped.
    Vellmar::SceneLoader::current->LoadScene(Vellmar::GameManager::gameId);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::GameManager::gameId; }));
    EXPECT_GE(openedAt[Vellmar::GameManager::gameId], 3.0 - 1e-6);
    EXPECT_LE(openedAt[Vellmar::GameManager::gameId], 3.0 + 2 * frame);

    runtime->RunFor(1.0);
    // About a second after the first scene opened, the minimum is long past, so the next frame
    // must open the title.
    const double askedAt = Engine::Time::Now();
    Vellmar::SceneLoader::current->LoadScene(Vellmar::SceneLoader::titleScene);
    runtime->RunFrame();
    EXPECT_EQ(ActiveScene(), Vellmar::SceneLoader::titleScene);
    EXPECT_NEAR(openedAt[Vellmar::SceneLoader::titleScene], askedAt + frame, 1e-6);
    EXPECT_EQ(Vellmar::GameManager::previousScene, Vellmar::GameManager::gameId);
}

TEST_F(FlowTest, OnlyLeavingTheBootSceneWaitsForTheSplash) {
    BootToTitle();
    // Were the splash missing now, a load from the title must not care.
    Overlay().isReady = false;
    Vellmar::SceneLoader::current->LoadScene(Vellmar::GameManager::gameId);
    // A single frame is enough here; a load that waited for the splash would still show the title.
    runtime->RunFrame();
    EXPECT_EQ(ActiveScene(), Vellmar::GameManager::gameId);
    EXPECT_EQ(Vellmar::GameManager::previousScene, Vellmar::SceneLoader::titleScene);
}

TEST_F(FlowTest, SceneNamesOpenTheirScenes) {
    struct Case {
        // Requested names need not match scene names: another spelling and "Home" both lead to
        // "Titlescreen".
        const char* requested;
        const char* opened;
    };
    const Case cases[] = {
        {"Titlescreen", "Titlescreen"},
        {"TitleScreen", "Titlescreen"},
        {"Home", "Titlescreen"},
        {"Brenvik", "Brenvik"},
    };
    BootToTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        // Leave for the other scene first, so that every request is a real change.
        const std::string other = std::string(c.opened) == "Brenvik" ? "Titlescreen" : "Brenvik";
        Vellmar::SceneLoader::current->LoadScene(other);
        runtime->RunFrame();
        ASSERT_EQ(ActiveScene(), other);
        // The title is built several times in this loop, so the count is compared with its value
        // just before the request.
        const int before = Builds(c.opened);
        Vellmar::SceneLoader::current->LoadScene(c.requested);
        runtime->RunFrame();
        EXPECT_EQ(ActiveScene(), c.opened);
        EXPECT_EQ(Builds(c.opened), before + 1);
    }
}

TEST_F(FlowTest, PersistentComponentsSurviveSceneChanges) {
    BootToTitle();
    Vellmar::SceneLoader::current->LoadScene(Vellmar::GameManager::gameId);
    runtime->RunFrames(2);
    ASSERT_EQ(ActiveScene(), Vellmar::GameManager::gameId);
    EXPECT_TRUE(Vellmar::SceneLoader::current);
    EXPECT_TRUE(Vellmar::LoaderTimeout::current);
    EXPECT_TRUE(Vellmar::MessageManager::current);
    EXPECT_TRUE(Vellmar::LoadingScreen::current);
    EXPECT_TRUE(Vellmar::TransitionGame::current);
    // The counterpart to the checks above: an object that is not carried over is gone after the
    // scene changes.
    EXPECT_EQ(Engine::GameObject::Find("Init"), nullptr);
}

} // namespace
} // namespace FlowSupport

#include "FlowFixture.h"

namespace FlowSupport {
namespace {

TEST_F(FlowTest, BootShowsTheSplashUntilTheTitleHidesIt) {
    Boot({});
    runtime->RunFrames(2);
    EXPECT_TRUE(Overlay().isReady);
    EXPECT_TRUE(Overlay().isShowing);
    EXPECT_EQ(Overlay().lastLoadingScreen.game, 0);
    // -2 stands for the splash, which has no number in the picture set.
    EXPECT_EQ(Overlay().lastLoadingScreen.transition, -2);
    EXPECT_EQ(registry->ReferenceCount(splashKey), 1);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }));
    EXPECT_TRUE(Overlay().canvas->Enabled());
    ASSERT_TRUE(RunUntil(OverlayDown, 1.0));
    EXPECT_FLOAT_EQ(Overlay().screenCanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(Overlay().canvasGroup->interactable);
}

TEST_F(FlowTest, ShowFadesInThenLoadsAndHideFadesOut) {
    BootToTitle();
    const double start = Engine::Time::Now();
    Overlay().Show(2, Vellmar::GameManager::gameId);
    // Input is blocked from the call itself, before the picture has loaded.
    EXPECT_TRUE(Overlay().canvasGroup->blocksRaycasts);
    EXPECT_TRUE(Overlay().canvasGroup->interactable);
    ASSERT_TRUE(RunUntil([] { return Overlay().screenCanvasGroup && Overlay().canvas->Enabled(); }, 1.0));
    EXPECT_EQ(Overlay().lastLoadingScreen.transition, 2);
    // Placing picture 2 has let go of the splash held since boot.
    EXPECT_EQ(registry->ReferenceCount(splashKey), 0);
    EXPECT_LT(Overlay().screenCanvasGroup->alpha, 0.5f);
    runtime->RunFor(0.75);
    EXPECT_FLOAT_EQ(Overlay().screenCanvasGroup->alpha, 1.0f);
    // Fully covered, yet the old scene stays through the half second of rest.
    EXPECT_EQ(ActiveScene(), Vellmar::SceneLoader::titleScene);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::GameManager::gameId; }, 2.0));
    // One frame for the picture, 0.75 s of fade, 0.5 s of rest, then the scene.
    EXPECT_GE(openedAt[Vellmar::GameManager::gameId] - start, 1.25);
    // Four frames of slack: one for the picture, the others for the steps between waits.
    EXPECT_LE(openedAt[Vellmar::GameManager::gameId] - start, 1.25 + 4.0 / 60.0);

    // The stand-in loader lowers the overlay once its asset is in.
    ASSERT_TRUE(RunUntil([] { return !Overlay().isShowing; }, 1.0));
    EXPECT_FALSE(Overlay().canvasGroup->blocksRaycasts);
    // The fade-out is still running after 0.5 s and must end within the next 0.3 s.
    runtime->RunFor(0.5);
    EXPECT_GT(Overlay().screenCanvasGroup->alpha, 0.0f);
    EXPECT_TRUE(Overlay().canvas->Enabled());
    EXPECT_TRUE(RunUntil(OverlayDown, 0.3));
}

TEST_F(FlowTest, SameTransitionReusesTheHeldScreenAndAnotherReplacesIt) {
    BootToTitle();
    Overlay().Show(1, Vellmar::GameManager::gameId);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::GameManager::gameId && OverlayDown(); }));
    // A handle turns false once its object is destroyed, which is how the replacement is noticed
    // below.
    const Engine::Handle<Engine::GameObject> first = Overlay().heldScreen;
    ASSERT_TRUE(first);

    Overlay().Show(1, Vellmar::SceneLoader::titleScene);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene && OverlayDown(); }));
    EXPECT_EQ(Overlay().heldScreen, first.Get());
    // Still one load after two Shows: the held screen was used again.
    EXPECT_EQ(registry->LoadCount(TransitionKey(1)), 1);

    Overlay().Show(3, Vellmar::GameManager::gameId);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::GameManager::gameId; }));
    EXPECT_FALSE(first);
    EXPECT_EQ(registry->ReferenceCount(TransitionKey(1)), 0);
    EXPECT_EQ(registry->ReferenceCount(TransitionKey(3)), 1);
    EXPECT_EQ(Overlay().lastLoadingScreen.transition, 3);
}

TEST_F(FlowTest, ASetOfOnePictureShowsItForEveryNumber) {
    Boot({.transitions = 1});
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene && OverlayDown(); }));
    struct Step {
        int asked;
        bool reused;
    };
    // What is held is always recorded as 0: only 0 matches it, so any other number, even
    // the same one twice, places the one picture afresh.
    const Step steps[] = {{3, false}, {0, true}, {4, false}, {4, false}};
    // Alternating scenes keeps the wait honest: the target is never the scene already open.
    // Booting ends on the title, so the puzzle comes first.
    const char* scenes[] = {"Brenvik", "Titlescreen"};
    int turn = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.asked);
        const Engine::Handle<Engine::GameObject> before = Overlay().heldScreen;
        const std::string scene = scenes[turn++ % 2];
        Overlay().Show(step.asked, scene);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == scene && OverlayDown(); }));
        EXPECT_EQ(Overlay().lastLoadingScreen.transition, 0);
        // If the old screen was destroyed, before is null and no longer equals the new one. The
        // extra test keeps two nulls from passing as reuse.
        EXPECT_EQ(Overlay().heldScreen == before.Get() && before, step.reused);
        EXPECT_EQ(registry->ReferenceCount(TransitionKey(0)), 1);
    }
}

TEST_F(FlowTest, ShowWhileUpLoadsAtOnceAndHideWhileDownDoesNothing) {
    Boot({.withInit = false});
    // With no Init nobody hides the splash, so it is still up after 3 s.
    runtime->RunFor(3.0);
    ASSERT_TRUE(Overlay().isShowing);
    const double asked = Engine::Time::Now();
    Overlay().Show(0, Vellmar::GameManager::gameId);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::GameManager::gameId; }, 1.0));
    // The picture's load and the scene's: no fade, no rest.
    EXPECT_LE(openedAt[Vellmar::GameManager::gameId] - asked, 3.0 / 60.0);

    ASSERT_TRUE(RunUntil(OverlayDown, 2.0));
    // A second Hide must not start a new fade, which would bring the picture back for a moment.
    Overlay().Hide();
    runtime->RunFrames(3);
    EXPECT_TRUE(OverlayDown());
    EXPECT_FLOAT_EQ(Overlay().screenCanvasGroup->alpha, 0.0f);
}

TEST_F(FlowTest, ShowRightAfterHideIsNotUndoneByTheOldFade) {
    BootToTitle();
    Overlay().Show(1, Vellmar::GameManager::gameId);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::GameManager::gameId && !Overlay().isShowing; }));
    // The player restarts while the overlay is still fading out.
    runtime->RunFor(0.3);
    // Comes in the middle of the fade-out, which lasts longer than 0.5 s. Unless it is stopped,
    // that fade would go on to switch the canvas off under the new cover.
    Overlay().Show(1, Vellmar::GameManager::gameId);
    // Taken before any further frame, so the next build can only come from this Show.
    const int builds = Builds(Vellmar::GameManager::gameId);
    ASSERT_TRUE(RunUntil([&] { return Builds(Vellmar::GameManager::gameId) == builds + 1; }, 3.0));
    // Covered at the moment the scene is replaced.
    EXPECT_TRUE(Overlay().canvas->Enabled());
    EXPECT_FLOAT_EQ(Overlay().screenCanvasGroup->alpha, 1.0f);
}

} // namespace
} // namespace FlowSupport

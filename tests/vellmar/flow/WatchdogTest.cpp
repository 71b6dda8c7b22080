/*
 * Checks the watchdog that gives a puzzle ten seconds to load, and the banner that reports when it
 * does not. An artificial delay on the puzzle's asset decides whether the load beats the limit.
 * When it does not, the watchdog shows the banner, raises the loading overlay and asks for the
 * title. When it does, the loader stops the watch and nothing is shown. The remaining tests cover
 * restarting the watch, how long a banner stays, and the report of an unreadable save.
 */
#include "FlowFixture.h"

#include "vellmar/flow/LevelLauncher.h"

namespace FlowSupport {
namespace {

// Switches the language for the rest of the test as well as looking the text up. The banner's text
// is already set when this is called, so the comparison also shows that it was in English.
std::string English(const std::string& key) {
    Vellmar::Translations::SetLanguage(Vellmar::Language::English);
    return Vellmar::Translations::GetStringValue(key);
}

TEST_F(FlowTest, TimeoutDuringStoryLoadReportsAndReturnsToTitleUnderCover) {
    BootToTitle();
    // Sixty seconds outlast both the limit and the test, so the load cannot finish in time.
    registry->SetArtificialDelay(puzzleAssetKey, 60.0);
    Vellmar::LevelLauncher::GoToGameLevel(0);
    // The watch begins with the puzzle scene, not with the launch, so the clock is read once the
    // scene's loader exists. The story's own long run before that does not count against the ten
    // seconds.
    ASSERT_TRUE(RunUntil([] { return PuzzleLoader() != nullptr; }));
    ASSERT_TRUE(Vellmar::GameManager::transitionGameActive);
    const double puzzleStart = Engine::Time::Now();

    ASSERT_TRUE(RunUntil([] { return Banner().isBusy; }, 11.0));
    EXPECT_NEAR(Engine::Time::Now() - puzzleStart, 10.0, 2.0 / 60.0);
    EXPECT_EQ(Banner().message->text, English("TimeoutLoad"));
    EXPECT_EQ(Banner().background->color, Banner().red);
    EXPECT_TRUE(Banner().anim->GetTrigger("in"));
    EXPECT_FALSE(Vellmar::GameManager::transitionGameActive);
    EXPECT_FALSE(Watchdog().IsTimeoutRunning());
    // The loading overlay covers the half-built puzzle scene from this very frame on.
    EXPECT_TRUE(Overlay().isShowing);
    EXPECT_TRUE(Overlay().canvas->Enabled());
    EXPECT_FLOAT_EQ(Overlay().canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Overlay().canvasGroup->blocksRaycasts);
    ASSERT_TRUE(Overlay().screenCanvasGroup);
    EXPECT_FLOAT_EQ(Overlay().screenCanvasGroup->alpha, 1.0f);

    // The request for the title was made in the frame of the time-out and is carried out in the
    // next one. The overlay must therefore have been up already, as checked above.
    runtime->RunFrame();
    EXPECT_EQ(ActiveScene(), Vellmar::SceneLoader::titleScene);
    EXPECT_EQ(StandInLoader::boardsBuilt, 0);
    ASSERT_TRUE(RunUntil([] { return StoryDown() && OverlayDown(); }, 3.0));
    EXPECT_EQ(Story().currentScreen, nullptr);
    // Stopping after the watchdog fired changes nothing.
    Watchdog().StopTimeout();
    EXPECT_FALSE(Watchdog().IsTimeoutRunning());
}

TEST_F(FlowTest, LateLoadAfterTimeoutStillBuildsButNeverReportsDone) {
    // No title scene: the time-out's request leads nowhere and the puzzle scene stays.
    Boot({.registerTitle = false});
    runtime->RunFor(1.0);
    // Twelve seconds miss the limit by about two. The banner comes first and the board follows
    // within the three seconds waited for below.
    registry->SetArtificialDelay(puzzleAssetKey, 12.0);
    Vellmar::LevelLauncher::GoToGameLevel(5);
    ASSERT_TRUE(RunUntil([] { return PuzzleLoader() != nullptr; }));

    ASSERT_TRUE(RunUntil([] { return Banner().isBusy; }, 11.0));
    EXPECT_EQ(StandInLoader::boardsBuilt, 0);
    ASSERT_TRUE(RunUntil([] { return StandInLoader::boardsBuilt == 1; }, 3.0));
    ASSERT_NE(PuzzleLoader(), nullptr);
    // The board is built late, but the load was already given up, so it must not be reported as
    // done.
    EXPECT_FALSE(PuzzleLoader()->hasLoaded);
    EXPECT_TRUE(RunUntil(OverlayDown, 1.0));
    // The story screens were not up, so the time-out left them alone.
    EXPECT_EQ(Story().transition->Transform().LocalScale(), Engine::Vector3::One());
    EXPECT_FALSE(Story().canvas->Enabled());
}

TEST_F(FlowTest, LoadInTimeStopsTheWatchdog) {
    BootToTitle();
    registry->SetArtificialDelay(puzzleAssetKey, 2.0);
    Vellmar::LevelLauncher::GoToGameLevel(3);
    ASSERT_TRUE(RunUntil([] { return StandInLoader::boardsBuilt == 1; }));
    EXPECT_TRUE(PuzzleLoader()->hasLoaded);
    EXPECT_FALSE(Watchdog().IsTimeoutRunning());
    // Twelve more seconds carry the clock past the ten-second limit. A watch that had not been
    // stopped would show its banner here.
    runtime->RunFor(12.0);
    EXPECT_FALSE(Banner().isBusy);
    EXPECT_TRUE(OverlayDown());
    EXPECT_EQ(ActiveScene(), Vellmar::GameManager::gameId);
}

TEST_F(FlowTest, StartingTheWatchdogAgainWatchesFromTheNewStart) {
    BootToTitle();
    Watchdog().StopTimeout(); // nothing running: nothing happens
    EXPECT_FALSE(Watchdog().IsTimeoutRunning());
    Watchdog().StartTimeout();
    runtime->RunFor(6.0);
    // Six and six make twelve seconds since the first start but just six since this one, so the
    // old deadline must be gone. A further 4.1 seconds reach 10.1 from here, and the watchdog
    // fires.
    Watchdog().StartTimeout();
    runtime->RunFor(6.0);
    EXPECT_FALSE(Banner().isBusy);
    EXPECT_TRUE(Watchdog().IsTimeoutRunning());
    runtime->RunFor(4.1);
    EXPECT_TRUE(Banner().isBusy);
    EXPECT_FALSE(Watchdog().IsTimeoutRunning());
}

TEST_F(FlowTest, BannerShowsOneMessageForFourSeconds) {
    BootToTitle();
    Banner().ShowMessage("first", false);
    EXPECT_TRUE(Banner().isBusy);
    EXPECT_EQ(Banner().background->color, Banner().green);
    runtime->RunFor(1.0);
    // A message that arrives while another is showing is dropped, and neither the text nor the
    // colour of the first may change.
    Banner().ShowMessage("second", true);
    EXPECT_EQ(Banner().message->text, "first");
    EXPECT_EQ(Banner().background->color, Banner().green);
    // With the second already run this makes 3.9 seconds, just short of the four. The next 0.2
    // reach 4.1 and the banner goes.
    runtime->RunFor(2.9);
    EXPECT_TRUE(Banner().isBusy);
    EXPECT_FALSE(Banner().anim->GetTrigger("out"));
    runtime->RunFor(0.2);
    EXPECT_FALSE(Banner().isBusy);
    EXPECT_TRUE(Banner().anim->GetTrigger("out"));
    // Once idle, the next message is shown.
    Banner().ShowMessage("third", true);
    EXPECT_EQ(Banner().message->text, "third");
    EXPECT_EQ(Banner().background->color, Banner().red);
}

TEST_F(FlowTest, UnreadableSaveIsReportedInThePlayersLanguage) {
    // Set before Boot, because the report is made during start-up and has to find the language
    // already chosen.
    Engine::Platform::SetDeviceLanguageOverride(Engine::SystemLanguage::German);
    folder.Write("Brenvik.gz", "this is not a gzip file");
    Boot({});
    runtime->RunFrames(2);
    ASSERT_TRUE(Banner().isBusy);
    EXPECT_EQ(Banner().message->text, Vellmar::Translations::GetStringValue("SaveUnreadable"));
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means the text begins with these words. The check above would pass in any language, as both
    // sides come from the same table.
    EXPECT_EQ(Banner().message->text.rfind("Dein Spielstand", 0), 0u) << Banner().message->text;
    EXPECT_EQ(Banner().background->color, Banner().red);
    // The game goes on to the title with a fresh state.
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }));
    EXPECT_EQ(Vellmar::GameManager::SaveSlots().size(), 3u);
}

TEST_F(FlowTest, ReadableSaveBootsWithoutBanner) {
    Boot({});
    runtime->RunFor(1.0);
    EXPECT_FALSE(Banner().isBusy);
}

} // namespace
} // namespace FlowSupport

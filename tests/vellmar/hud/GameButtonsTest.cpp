/*
 * Presses the puzzle display's buttons and checks where they lead: a reload, the title, the next
 * level in the same scene, or the next difficulty's story. Presses in the first second are
 * ignored, and once a transition has begun further ones must change nothing. The tests therefore
 * press twice and then count scene builds or read the level. Level, difficulty and the transition
 * flags live in the static GameManager, which the display changes and the tests read back.
 */
#include "HudFixture.h"

namespace HudTest {
namespace {

using Vellmar::GameManager;

TEST_F(HudTest, RestartWaitsForTheFirstSecondThenReloadsOnce) {
    OpenPuzzle(6);
    runtime->RunFor(0.5);
    Hud().RestartLevel();
    EXPECT_FALSE(Hud().isInTransition);
    // Brings the level to 1.1 seconds, just past the first second in which the earlier press was
    // ignored.
    runtime->RunFor(0.6);
    Hud().RestartLevel();
    Hud().RestartLevel();
    EXPECT_TRUE(Hud().isInTransition);
    // One build came from opening the puzzle, the second from the restart.
    ASSERT_TRUE(RunUntil([this] { return Builds(GameManager::gameId) == 2; }, 3.0));
    // Under the default picture, faded in first.
    EXPECT_EQ(Overlay().lastLoadingScreen.transition, 0);
    EXPECT_FLOAT_EQ(Overlay().screenCanvasGroup->alpha, 1.0f);
    // Gives a second reload time to show itself, had the double press asked for one.
    runtime->RunFor(3.0);
    EXPECT_EQ(Builds(GameManager::gameId), 2);
}

TEST_F(HudTest, MenuThenRestartLoadsOnlyTheTitle) {
    OpenPuzzle(6);
    runtime->RunFor(1.5);
    // Counted beforehand, so the check holds however often the title was built on the way to the
    // puzzle.
    const int titles = Builds(Vellmar::SceneLoader::titleScene);
    Hud().GoToMenu();
    Hud().RestartLevel();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::SceneLoader::titleScene; }, 3.0));
    runtime->RunFor(3.0);
    EXPECT_EQ(Builds(Vellmar::SceneLoader::titleScene), titles + 1);
    EXPECT_EQ(Builds(GameManager::gameId), 1);
}

TEST_F(HudTest, MenuFromTheWinPopupAsksForTheLevelSelectAndFromPlayForTheTitle) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        // The framework has already run SetUp, so each round first takes that state down and then
        // builds its own.
        TearDown();
        SetUp();
        OpenPuzzle(14);
        runtime->RunFor(1.5);
        if (won) {
            Hud().RemoveGameButtons(true);
            Hud().ShowWinPopup();
            runtime->RunFor(1.0);
        }
        Hud().GoToMenu();
        // Read straight after the press, as the flag is set with the request and not when the
        // title opens.
        EXPECT_EQ(GameManager::returnToLevelSelect, won);
    }
}

// A top-bar button that looks ready (not greyed) takes a tap, and one that would ignore it
// looks so: through the first second, a pop-up, the end of the game.
TEST_F(HudTest, TheTopBarLooksReadyExactlyWhenItTakesTaps) {
    OpenPuzzle(6);
    const Engine::UI::Button& undo = *Hud().buttonUndo;
    // With no move made the button could be grey for want of anything to undo. Setting its own
    // flag leaves the display's state as the one thing that can grey it.
    Hud().buttonUndo->interactable = true;
    const auto looksReady = [&undo] { return undo.IsInteractable(); };
    runtime->RunFor(0.5);
    EXPECT_FALSE(Hud().CanInteract());
    EXPECT_FALSE(looksReady()) << "drawn during the first second, not yet taking taps";
    runtime->RunFor(0.6);
    ASSERT_TRUE(Hud().CanInteract());
    EXPECT_TRUE(looksReady());
    Hud().HandleSettingsPopup(true);
    // The look is read after a frame has passed, which gives the display time to bring the button
    // up to date.
    runtime->RunFrame();
    EXPECT_FALSE(looksReady()) << "under the pause pop-up";
    Hud().HandleSettingsPopup(false);
    runtime->RunFrame();
    EXPECT_TRUE(looksReady());
}

TEST_F(HudTest, NextLevelWithinTheDifficultyStaysInTheScene) {
    OpenPuzzle(4);
    runtime->RunFor(1.5);
    Hud().RemoveGameButtons(true);
    Hud().ShowWinPopup();
    runtime->RunFor(1.0);
    Hud().NextLevel();
    // The second press must not skip a level: 4 becomes 5, not 6.
    Hud().NextLevel();
    EXPECT_EQ(GameManager::level, 5);
    EXPECT_EQ(GameManager::difficulty, 0);
    EXPECT_TRUE(Hud().winPopup->GetTrigger("hide"));
    runtime->RunFor(0.6);
    // Levels count from 0 and are shown from 1, so level 5 reads "6".
    EXPECT_EQ(Hud().txtLevel->text, "6");
    EXPECT_TRUE(Hud().buttonPause->ActiveSelf());
    EXPECT_TRUE(Hud().buttonRestart->ActiveSelf());
    EXPECT_TRUE(Hud().buttonUndo->GameObject().ActiveSelf());
    // The button is back on show but cannot be pressed, since the new level has no move to take
    // back.
    EXPECT_FALSE(Hud().buttonUndo->interactable);
    EXPECT_FALSE(Hud().isInTransition);
    EXPECT_EQ(Builds(GameManager::gameId), 1);
    EXPECT_FALSE(Vellmar::GameManager::transitionGameActive);
}

TEST_F(HudTest, NextLevelAfterTheTwelfthOpensTheNextDifficultysStory) {
    // Level 11 is the twelfth and last of difficulty 0; level 12 is the first of difficulty 1.
    OpenPuzzle(11);
    runtime->RunFor(1.5);
    Hud().ShowWinPopup();
    runtime->RunFor(1.0);
    Hud().NextLevel();
    EXPECT_EQ(GameManager::level, 12);
    EXPECT_EQ(GameManager::difficulty, 1);
    EXPECT_TRUE(Hud().isInTransition);
    EXPECT_TRUE(GameManager::transitionGameActive);
    // Pressed during the transition, so the level stays at 12.
    Hud().NextLevel();
    EXPECT_EQ(GameManager::level, 12);
    runtime->RunFor(1.0);
    EXPECT_EQ(registry->ReferenceCount(FlowSupport::StoryKey(1)), 1);
    // The limit of 20 seconds leaves room for the full story, which runs at least 18.5 seconds
    // before the puzzle is requested.
    ASSERT_TRUE(RunUntil([this] { return Builds(GameManager::gameId) == 2; }, 20.0));
}

} // namespace
} // namespace HudTest

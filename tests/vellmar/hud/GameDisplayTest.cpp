/*
 * Checks what the puzzle display shows and stores, from the rules for stars, times and texts to
 * whole games played on a simulated clock. The plain tests call static functions that take the
 * current level from GameManager, so they set it first and reset it afterwards. The fixture tests
 * open a level, let time pass, report moves and the end of the game as the puzzle would, and then
 * read the display, the save slot or the save file. Levels count from 0, twelve to a difficulty,
 * and a star count of -1 marks a level that is still locked.
 */
#include "HudFixture.h"

#include "engine/platform/TextResources.h"
#include "vellmar/localisation/Translations.h"

namespace HudTest {
namespace {

using Vellmar::GameManager;

TEST(GameDisplayRules, StarsFollowTheLevelsTimeLimit) {
    struct Case {
        int level;
        int seconds;
        int stars;
    };
    // The rows sit on both sides of each limit, and a time equal to the limit still earns the
    // higher count. The limit for two stars lies 45 seconds after the one for three: 47 + 45 = 92
    // on level 1, 116 + 45 = 161 on level 13.
    const Case cases[] = {
        {0, 5000, 3},                            // the first level always gives all three
        {1, 47, 3},  {1, 48, 2}, {1, 92, 2}, {1, 93, 1},
        {13, 116, 3}, {13, 117, 2}, {13, 161, 2}, {13, 162, 1},
        {59, 343, 3}, {59, 344, 2}, {59, 389, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.seconds << " s");
        GameManager::level = c.level;
        // LimitsForStars takes no arguments, so level and difficulty have to be in place, and
        // agree with each other, before the call.
        GameManager::difficulty = GameManager::GetDifficultyFromLevel();
        EXPECT_EQ(Vellmar::StarRule::Stars(c.seconds, Vellmar::UIBase::LimitsForStars()), c.stars);
    }
    // The state is static and would otherwise carry level 59 into the next test.
    GameManager::Reset();
}

// The win pop-up shows the times the stars asked for, and praises what was earned.
TEST(GameDisplayRules, StarTimesAndPraiseFollowTheStarsEarned) {
    Vellmar::Translations::Reset();
    // The folder has to be set before Init, which reads the texts from it.
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
    Vellmar::Translations::Init();
    GameManager::level = 1;
    GameManager::difficulty = 0;
    // These are the limits of level 1 as times: 47 seconds and 92 seconds, which is 01:32.
    EXPECT_EQ(Vellmar::UIBase::StarTimesText(), "\u2605\u2605\u2605 00:47   \u2605\u2605 01:32");
    const struct {
        int stars;
        const char* text;
    } cases[] = {{3, "You completed Starter 2 with flying colours!"},
                 {2, "You completed Starter 2 in good time!"},
                 {1, "You completed Starter 2 \u2013 a quicker win earns more stars."}};
    for (const auto& c : cases) {
        EXPECT_EQ(Vellmar::UIBase::CompletedText(c.stars), c.text) << c.stars;
    }
    GameManager::level = 0;
    EXPECT_EQ(Vellmar::UIBase::StarTimesText(), "") << "the first level always gives three";
    GameManager::Reset();
    Vellmar::Translations::Reset();
    Engine::TextResources::SetRoots({});
}

TEST(GameDisplayRules, TimeReadsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes do not roll over into hours: 3725 = 62 * 60 + 5 reads "62:05".
    for (const Case c : {Case{0, "00:00"}, Case{9, "00:09"}, Case{75, "01:15"}, Case{599, "09:59"}, Case{600, "10:00"},
                         Case{3725, "62:05"}}) {
        EXPECT_EQ(Vellmar::UIBase::TimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(HudTest, TimerCountsFromTwoSecondsAndPausesWithTheSettings) {
    OpenPuzzle(3);
    EXPECT_FALSE(Hud().canInteract);
    EXPECT_EQ(Hud().txtLevel->text, "4");
    EXPECT_EQ(Hud().txtDifficulty->text, "Starter");
    // The waits add up to 0.95, 1.05, 1.9 and 2.0 seconds. They close in on two moments: input
    // opens after one second, and the timer first counts at two.
    runtime->RunFor(0.95);
    EXPECT_FALSE(Hud().canInteract);
    runtime->RunFor(0.1);
    EXPECT_TRUE(Hud().canInteract);
    runtime->RunFor(0.85);
    EXPECT_EQ(Hud().secondsPlayed, 0);
    runtime->RunFor(0.1);
    EXPECT_EQ(Hud().secondsPlayed, 1);
    Hud().HandleSettingsPopup(true);
    EXPECT_TRUE(Hud().isShowingSettingsPopup);
    EXPECT_FALSE(Hud().canInteract);
    EXPECT_TRUE(Hud().settingsPopup->GetTrigger("in"));
    // Two ticks fall while the settings are open.
    runtime->RunFor(2.5);
    // Ticks still fall while the settings are open but add nothing, so the time spent there is not
    // made up for later.
    EXPECT_EQ(Hud().secondsPlayed, 1);
    Hud().HandleSettingsPopup(false);
    EXPECT_TRUE(Hud().canInteract);
    // The clock goes from 4.5 to 5.6 seconds, which holds one tick, the one at 5.
    runtime->RunFor(1.1);
    EXPECT_EQ(Hud().secondsPlayed, 2);
}

// Fewest moves but slow: two stars, and the pop-up says both, without calling it flying colours.
TEST_F(HudTest, ASlowWinInTheFewestMovesSaysAQuickerOneEarnsMore) {
    OpenPuzzle(1);
    Engine::GameObject& root = Hud().GameObject();
    Hud().fewestMovesMatched = &Child("FewestMovesMatched", root);
    Hud().fewestMovesSlower = &Child("FewestMovesSlower", root);
    Hud().txtStarTimes = &TextObject("StarTimes", root);
    Hud().fewestMoves = 2;
    // The timer ends up near 59 seconds, as it first counts at two. That lies between the limits
    // of 47 and 92 and earns two stars.
    runtime->RunFor(60.0);
    Hud().Move();
    Hud().Move();
    Hud().RemoveGameButtons(true);
    runtime->RunFor(2.0);
    Hud().ShowWinPopup();
    EXPECT_EQ(Hud().starsWon, 2);
    EXPECT_EQ(Hud().congratzTitle->text, "Well done!");
    EXPECT_EQ(Hud().txtCompleted->text, "You completed Starter 2 in good time!");
    // The two markers exclude each other: the first is for a win that also earned three stars, the
    // second says that time was lost.
    EXPECT_FALSE(Hud().fewestMovesMatched->ActiveSelf());
    EXPECT_TRUE(Hud().fewestMovesSlower->ActiveSelf());
    EXPECT_EQ(Hud().txtStarTimes->text, "\u2605\u2605\u2605 00:47   \u2605\u2605 01:32");
}

TEST_F(HudTest, QuickWinShowsZeroSecondsAndStoresTheResult) {
    OpenPuzzle(1);
    // Stops short of the first tick at two seconds, so the win comes with 0 seconds played.
    runtime->RunFor(1.5);
    // The moves as the game in play counts them.
    Hud().amountOfMoves = 2;
    Hud().Move();
    // This also stops the timer; without it the two seconds before the pop-up would count and the
    // time would no longer read 00:00.
    Hud().RemoveGameButtons(true);
    runtime->RunFor(2.0);
    Hud().ShowWinPopup();
    EXPECT_EQ(Hud().txtTimePopup->text, "00:00");
    EXPECT_EQ(Hud().txtMovesPopup->text, "2");
    EXPECT_EQ(Hud().txtCompleted->text, "You completed Starter 2 with flying colours!");
    EXPECT_TRUE(Hud().winPopup->GetTrigger("show"));
    EXPECT_FALSE(Hud().buttonPause->ActiveSelf());
    EXPECT_TRUE(Hud().buttons->ActiveSelf());
    EXPECT_FALSE(Hud().endOfGameButtons->ActiveSelf());
    // The star animation starts a while after the pop-up, so its trigger is read a second later.
    runtime->RunFor(1.1);
    EXPECT_TRUE(Hud().stars->GetTrigger("star3"));

    // What the file holds now, read back as at the next start.
    GameManager::Reset();
    GameManager::LoadGame();
    // The slot has to be chosen again, as Reset cleared the state and the getters for a level read
    // the current slot.
    GameManager::SetCurrentSaveSlot(0);
    EXPECT_EQ(GameManager::GetStars(1), 3);
    EXPECT_EQ(GameManager::GetTimePlayed(1), 1) << "a stored 0 would read as never won";
    EXPECT_EQ(GameManager::GetMovesMade(1), 2);
    // Winning level 1 opened level 2: its stars went from locked to 0.
    EXPECT_EQ(GameManager::GetStars(2), 0);
    EXPECT_EQ(GameManager::GetLevelsPlayed(0), 1);
}

// Older saves hold quick wins with time 0; winning the level before one of them again must
// leave its stars, and a level still locked or open but unwon is opened as before.
TEST_F(HudTest, WinningALevelNeverTakesFromTheNextOne) {
    struct Case {
        int nextStars;
        int nextTime;
        int nextAfter;
    } const cases[] = {
        {3, 0, 3}, {1, 0, 1}, {2, 40, 2}, {0, 0, 0}, {-1, 0, 0}, {-1, 30, 0},
    };
    OpenPuzzle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nextStars << " stars, " << c.nextTime << " s");
        GameManager::SetStars(2, c.nextStars);
        GameManager::SetTimePlayed(2, c.nextTime);
        Hud().secondsPlayed = 0;
        Hud().amountOfMoves = 2;
        Hud().SavePlayerResult();
        EXPECT_EQ(GameManager::GetStars(2), c.nextAfter);
        EXPECT_EQ(GameManager::GetTimePlayed(2), c.nextTime);
        // Zero seconds played are stored as 1 for the level that was won, while the next level
        // keeps its stored 0.
        EXPECT_EQ(GameManager::GetTimePlayed(1), 1);
    }
}

TEST_F(HudTest, ResultsAreKeptBestOf) {
    OpenPuzzle(1);
    struct Win {
        int seconds;
        int moves;
        int storedStars;
        int storedTime;
        int storedMoves;
        // Stars stored before this win, which is how many of the three markers for earlier stars
        // should be lit.
        int markersBefore;
    };
    // Slower but shorter, then faster but longer, then worse in both.
    const Win wins[] = {
        {60, 10, 2, 60, 10, 0},
        {100, 8, 2, 60, 8, 2},
        {30, 12, 3, 30, 8, 2},
        {200, 20, 3, 30, 8, 3},
    };
    for (const Win& win : wins) {
        SCOPED_TRACE(win.seconds);
        Hud().secondsPlayed = win.seconds;
        Hud().amountOfMoves = win.moves;
        Hud().SavePlayerResult();
        EXPECT_EQ(GameManager::GetStars(1), win.storedStars);
        EXPECT_EQ(GameManager::GetTimePlayed(1), win.storedTime);
        EXPECT_EQ(GameManager::GetMovesMade(1), win.storedMoves);
        for (int i = 0; i < 3; ++i) {
            // The markers show the result from before this win: after the third win two are lit,
            // although three stars are now stored.
            EXPECT_EQ(Hud().starsWonPreviously[static_cast<std::size_t>(i)]->ActiveSelf(), i < win.markersBefore) << i;
        }
    }
}

TEST_F(HudTest, WinThatImprovesNothingWritesNothing) {
    OpenPuzzle(1);
    GameManager::SetStars(1, 3);
    GameManager::SetTimePlayed(1, 20);
    GameManager::SetMovesMade(1, 5);
    // The next level must already be won; otherwise opening it would be a change and cause a
    // write.
    GameManager::SetStars(2, 1);
    GameManager::SetTimePlayed(2, 70);
    GameManager::SaveGame();
    ASSERT_FALSE(folder.Read("Brenvik.gz").empty());
    // With the file gone, a write shows as the file coming back, whatever it would contain.
    std::filesystem::remove(folder.File("Brenvik.gz"));
    // Level 1 gives three stars up to 47 seconds, so 40 only equals the stored stars, and both 40
    // seconds and 9 moves are worse than the stored 20 and 5.
    Hud().secondsPlayed = 40;
    Hud().amountOfMoves = 9;
    Hud().SavePlayerResult();
    EXPECT_TRUE(folder.Read("Brenvik.gz").empty());
    // An open but unwon next level is opened again, which counts as a change.
    GameManager::SetTimePlayed(2, 0);
    GameManager::SetStars(2, 0);
    Hud().SavePlayerResult();
    EXPECT_FALSE(folder.Read("Brenvik.gz").empty());
}

TEST_F(HudTest, LastLevelFinishesTheGame) {
    OpenPuzzle(59);
    runtime->RunFor(1.5);
    Hud().ShowWinPopup();
    EXPECT_EQ(Hud().txtCompleted->text, Vellmar::Translations::GetStringValue("You finished the game!"));
    EXPECT_TRUE(Hud().endOfGameButtons->ActiveSelf());
    EXPECT_FALSE(Hud().buttons->ActiveSelf());
    EXPECT_EQ(Hud().txtDifficulty->text, "Wizard");
    // Level 59 is 4 * 12 + 11, the twelfth level of the fifth difficulty, and the number shown
    // starts again with each difficulty.
    EXPECT_EQ(Hud().txtLevel->text, "12");
    // At 1.5 seconds the timer still stands at 0, well inside the limit for three stars.
    EXPECT_EQ(GameManager::GetStars(59), 3);
    // Nothing after the last level to open, and the next-level button leads nowhere.
    Hud().NextLevel();
    EXPECT_EQ(GameManager::level, 59);
    EXPECT_FALSE(Hud().isInTransition);
}

TEST_F(HudTest, EndOfGameReportsThatMeetTheSettingsOpen) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "win" : "defeat");
        TearDown();
        SetUp();
        OpenPuzzle(2);
        runtime->RunFor(1.5);
        Hud().HandleSettingsPopup(true);
        ASSERT_TRUE(Hud().isShowingSettingsPopup);
        if (won) {
            Hud().ShowWinPopup();
        } else {
            Hud().ShowLosePopup();
        }
        // The report closes the settings itself, so the two pop-ups do not lie over each other.
        EXPECT_FALSE(Hud().isShowingSettingsPopup);
        EXPECT_TRUE(Hud().settingsPopup->GetTrigger("out"));
        EXPECT_TRUE((won ? Hud().winPopup : Hud().losePopup)->GetTrigger("show"));
        EXPECT_FALSE(Hud().canInteract);
        // With the game over the settings stay shut.
        Hud().HandleSettingsPopup(true);
        EXPECT_FALSE(Hud().isShowingSettingsPopup);
    }
}

TEST_F(HudTest, SecondEndOfGameReportIsIgnored) {
    OpenPuzzle(2);
    runtime->RunFor(1.5);
    Hud().ShowLosePopup();
    EXPECT_EQ(Hud().failTitle->text, "Caught!");
    Hud().ShowWinPopup();
    runtime->RunFor(2.0);
    EXPECT_FALSE(Hud().winPopup->GetTrigger("show"));
    // The late win was not stored either: the level keeps the -1 it had, as this test opened it
    // without unlocking it.
    EXPECT_EQ(GameManager::GetStars(2), -1);
}

TEST_F(HudTest, SwitchesTurnSoundAndMusicOffAndOn) {
    OpenPuzzle(2);
    runtime->RunFrames(2);
    EXPECT_TRUE(Hud().icnSoundOnMobile->ActiveSelf());
    EXPECT_FALSE(Hud().icnSoundOffMobile->ActiveSelf());
    Hud().HandleSound();
    EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
    EXPECT_FALSE(Hud().icnSoundOnMobile->ActiveSelf());
    EXPECT_TRUE(Hud().icnSoundOffMobile->ActiveSelf());
    Hud().HandleMusic();
    // Two presses bring the music back to full volume, which shows that the switch restores what
    // it turned off.
    Hud().HandleMusic();
    EXPECT_EQ(GameManager::MusicVolume(), 1.0f);
    EXPECT_TRUE(Hud().icnMusicOnMobile->ActiveSelf());
    // Dropping the state and loading it again shows that the switch itself wrote the setting to
    // the save file.
    GameManager::Reset();
    GameManager::LoadGame();
    EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
}

TEST_F(HudTest, UndoFollowsWhatThePuzzleTakesBack) {
    OpenPuzzle(2);
    runtime->RunFor(1.5);
    Hud().fewestMoves = 3;
    // With no move made, a press changes nothing and the count does not fall below zero.
    Hud().Undo();
    EXPECT_EQ(Hud().amountOfMoves, 0);
    Hud().Move();
    Hud().Move();
    // A reported move is enough to make the button ready, even though the count stays where it is.
    EXPECT_TRUE(Hud().buttonUndo->interactable);
    // The display counts nothing itself: with no game in play, reported moves leave it as it is.
    EXPECT_EQ(Hud().amountOfMoves, 0);
    Hud().Undo();
    EXPECT_EQ(Hud().amountOfMoves, 0);
    // Whether anything is left to take back greys the button or not.
    Hud().OnUndo(true);
    EXPECT_TRUE(Hud().buttonUndo->interactable);
    Hud().OnUndo(false);
    EXPECT_EQ(Hud().amountOfMoves, 0);
    EXPECT_FALSE(Hud().buttonUndo->interactable);
}

TEST(MovesInPlay, ReadsMovesMadeOverTheFewest) {
    const struct {
        int moves;
        int fewest;
        // Going over the fewest moves is shown as it is, not capped: 14 moves against 12 read "14
        // / 12".
        const char* text;
    } cases[] = {{0, 2, "0 / 2"}, {3, 12, "3 / 12"}, {14, 12, "14 / 12"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Vellmar::UIBase::MovesInPlayText(c.moves, c.fewest), c.text);
    }
}

} // namespace
} // namespace HudTest

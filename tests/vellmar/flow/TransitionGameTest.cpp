#include "FlowFixture.h"

#include "brenvik/presentation/GameDisplayLink.h"
#include "vellmar/flow/LevelLauncher.h"

namespace FlowSupport {
namespace {

class StoryTest : public FlowTest {
protected:
    // From the title into the first level of a difficulty; returns the game clock of the call.
    double StartStory(int level) {
        BootToTitle();
        // Read after the boot and just before the launch, so that times measured from it leave out
        // the start-up wait.
        const double start = Engine::Time::Now();
        Vellmar::LevelLauncher::GoToGameLevel(level);
        return start;
    }
};

TEST_F(StoryTest, FullTransitionShowsTheStoryAtLeastEighteenAndAHalfSeconds) {
    // There are twelve levels to a difficulty, so level 24 belongs to difficulty 24 / 12 = 2 and
    // must use StoryKey(2).
    const double start = StartStory(24);
    EXPECT_TRUE(Vellmar::GameManager::transitionGameActive);
    EXPECT_TRUE(Story().canvas->Enabled());
    EXPECT_TRUE(Story().canvasGroup->blocksRaycasts);
    // Just past half a second the old scene is covered and the screen is already referenced, but
    // the story itself is still scaled to zero.
    runtime->RunFor(0.5 + 2 * frame);
    EXPECT_TRUE(Story().CoversPreviousScene());
    EXPECT_EQ(Story().transition->Transform().LocalScale(), Story().zero);
    EXPECT_EQ(registry->ReferenceCount(StoryKey(2)), 1);
    // A second start while this one runs is ignored.
    Story().FadeIn(0, false, true);
    runtime->RunFor(2.0);
    ASSERT_TRUE(Story().currentAnimator);
    EXPECT_TRUE(Story().currentScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(Story().currentCanvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Story().currentAnimator->GetTrigger("play"));
    EXPECT_FALSE(Story().loadingText->ActiveSelf());

    ASSERT_TRUE(RunUntil([this] { return Builds(Vellmar::GameManager::gameId) == 1; }, 20.0));
    const double requested = openedAt[Vellmar::GameManager::gameId] - start;
    EXPECT_GE(requested, 18.5);
    // The upper limit leaves six frames for the steps between the end of the story and the opening
    // of the scene.
    EXPECT_LE(requested, 18.5 + 6 * frame);
    EXPECT_FLOAT_EQ(Story().fader->color.a, 1.0f);
    // Had the second FadeIn been accepted, a story screen would have been loaded again.
    EXPECT_EQ(registry->LoadCount(StoryKey(2)), 1);

    // The puzzle scene's loader lowers the story screens.
    ASSERT_TRUE(RunUntil(StoryDown, 2.0));
    EXPECT_FALSE(Vellmar::GameManager::transitionGameActive);
    EXPECT_FLOAT_EQ(Story().canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Story().fader->color.a, 0.0f);
    EXPECT_FALSE(Story().readyToSkip);
    EXPECT_FALSE(Story().currentScreen);
    // The screen's reference must be released with the story, or its asset would stay loaded
    // through the puzzle.
    EXPECT_EQ(registry->ReferenceCount(StoryKey(2)), 0);
    runtime->RunFor(5.0);
    EXPECT_EQ(Builds(Vellmar::GameManager::gameId), 1);
}

TEST_F(StoryTest, TheSecondTapAfterThePromptShowsRequestsThePuzzleOnce) {
    const double start = StartStory(12);
    // The board under the story takes none of the taps that skip it.
    EXPECT_TRUE(Brenvik::GameDisplayLink::BlocksInput());
    runtime->RunFor(0.5);
    Story().AddSkipClick();
    EXPECT_EQ(Story().numberOfSkipClicks, 0);
    // Ready in the very frame the story and its prompt appear, the Skip button with them.
    ASSERT_TRUE(RunUntil([] { return Story().currentScreen && Story().currentScreen->ActiveSelf(); }, 5.0));
    EXPECT_TRUE(Story().readyToSkip);
    EXPECT_FLOAT_EQ(Story().skipGroup->alpha, 1.0f);
    EXPECT_TRUE(Story().skipButton->interactable);
    EXPECT_TRUE(Story().skipImg->raycastTarget);
    Story().AddSkipClick();
    runtime->RunFor(frame);
    EXPECT_EQ(Builds(Vellmar::GameManager::gameId), 0);
    const double skippedAt = Engine::Time::Now();
    Story().AddSkipClick();
    EXPECT_FALSE(Story().skipButton->interactable);
    EXPECT_FLOAT_EQ(Story().skipGroup->alpha, 0.0f);
    Story().AddSkipClick();
    Story().Skip();
    ASSERT_TRUE(RunUntil([this] { return Builds(Vellmar::GameManager::gameId) == 1; }, 2.0));
    EXPECT_NEAR(openedAt[Vellmar::GameManager::gameId] - skippedAt, 1.0, 3 * frame);
    EXPECT_LT(openedAt[Vellmar::GameManager::gameId] - start, 18.5);
    runtime->RunFor(20.0);
    EXPECT_EQ(Builds(Vellmar::GameManager::gameId), 1);
    EXPECT_TRUE(StoryDown());
    EXPECT_FALSE(Brenvik::GameDisplayLink::BlocksInput());
}

TEST_F(StoryTest, LateSkipPressAfterTheRequestAsksNothingMore) {
    StartStory(0);
    ASSERT_TRUE(RunUntil([] { return Story().readyToSkip; }, 5.0));
    // The player leaves the button be until the story runs out, then presses it.
    ASSERT_TRUE(RunUntil([this] { return Builds(Vellmar::GameManager::gameId) == 1; }, 20.0));
    Story().Skip();
    runtime->RunFor(3.0);
    EXPECT_EQ(Builds(Vellmar::GameManager::gameId), 1);
    // The next transition starts with the skip button hidden and dead.
    EXPECT_FALSE(Story().skipButton->interactable);
    EXPECT_FALSE(Story().skipImg->raycastTarget);
}

TEST_F(StoryTest, StoryScreenFollowsTheLevelsDifficulty) {
    struct Case {
        int level;
        int story;
    };
    // Dividing by twelve gives the story: 0 / 12 = 0, 12 / 12 = 1, 36 / 12 = 3 and 48 / 12 = 4.
    // Each is the first level of its difficulty, where an error of one would show.
    for (const Case c : {Case{0, 0}, Case{12, 1}, Case{36, 3}, Case{48, 4}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        builds.clear();
        StartStory(c.level);
        runtime->RunFor(1.0);
        EXPECT_EQ(registry->ReferenceCount(StoryKey(c.story)), 1);
        // The other four screens must not even have been loaded, since a load that was released
        // again would leave no reference behind.
        for (int d = 0; d < 5; ++d) {
            if (d != c.story) {
                EXPECT_EQ(registry->LoadCount(StoryKey(d)), 0) << d;
            }
        }
    }
}

TEST_F(StoryTest, StoryMusicFollowsTheStorysDifficulty) {
    // After the twelfth level the next difficulty's story starts from inside the puzzle scene,
    // where the slot's last level played still lies in the old difficulty.
    BootToTitle();
    Vellmar::GameManager::SetCurrentSaveSlot(0);
    // Level 5 lies in difficulty 0 while the story is for difficulty 1, so music picked from the
    // last level played would be the wrong one.
    Vellmar::GameManager::SetLastLevelPlayed(5);
    Vellmar::GameManager::level = 12;
    Vellmar::GameManager::difficulty = 1;
    Story().FadeIn(0, false, true);
    runtime->RunFor(2.0);
    EXPECT_EQ(Vellmar::AudioManager::current->musicState, Vellmar::AudioManager::MusicState::Mossbell);
    EXPECT_EQ(Vellmar::AudioManager::current->difficultyState, Vellmar::AudioManager::DifficultyState::Junior);
}

TEST_F(StoryTest, WithoutDifficultyFromLevelTheLastLevelPlayedChooses) {
    BootToTitle();
    Vellmar::GameManager::SetCurrentSaveSlot(0);
    // The two sources disagree on purpose: 40 / 12 = 3 from the last level played, but 12 / 12 = 1
    // from the current level. With the last argument false the story must be the third.
    Vellmar::GameManager::SetLastLevelPlayed(40);
    Vellmar::GameManager::level = 12;
    Story().FadeIn(0, false, false);
    runtime->RunFor(1.0);
    EXPECT_EQ(registry->ReferenceCount(StoryKey(3)), 1);
    EXPECT_EQ(registry->LoadCount(StoryKey(1)), 0);
}

} // namespace
} // namespace FlowSupport

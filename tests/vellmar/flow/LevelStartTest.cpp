/*
 * Starts the game at a chosen level and checks that it passes through the usual covers to the
 * puzzle without building the title scene. The level is set between SetUp and Boot, since SetUp
 * clears it and the boot scene reads it.
 */
#include "FlowFixture.h"

#include "vellmar/flow/LevelLauncher.h"

namespace FlowSupport {
namespace {

TEST_F(FlowTest, LevelFromTheCommandLineGoesThroughTheFlow) {
    struct Case {
        int level;
        bool story;
        int picture; // the loading screen's transition, when no story
    };
    // Twelve levels make a difficulty: 15 / 12 = 1 and 59 / 12 = 4, which is also the picture
    // shown. 24 is the first of difficulty 2 and brings the story instead.
    for (const Case c : {Case{5, false, 0}, Case{15, false, 1}, Case{59, false, 4}, Case{24, true, -1}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        builds.clear();
        Vellmar::Init::StartAtLevel(c.level);
        Boot({});
        bool storyCoveredSplashFirst = true;
        ASSERT_TRUE(RunUntil([&] {
            // Evaluated every frame, so even a single uncovered frame between splash and story is
            // caught.
            if (c.story && !Overlay().isShowing && !Story().CoversPreviousScene()) {
                storyCoveredSplashFirst = false;
            }
            return ActiveScene() == Vellmar::GameManager::gameId;
        }));
        EXPECT_EQ(Builds(Vellmar::SceneLoader::titleScene), 0);
        EXPECT_EQ(Vellmar::GameManager::level, c.level);
        EXPECT_EQ(Vellmar::GameManager::difficulty, c.level / 12);
        EXPECT_EQ(Vellmar::GameManager::CurrentSaveSlot(), 0);
        EXPECT_EQ(Vellmar::GameManager::LastLevelPlayed(), c.level);
        EXPECT_GE(openedAt[Vellmar::GameManager::gameId], c.story ? 18.5 : 3.0);
        if (c.story) {
            EXPECT_TRUE(storyCoveredSplashFirst);
            EXPECT_TRUE(OverlayDown());
            EXPECT_EQ(registry->ReferenceCount(StoryKey(2)), 1);
        } else {
            EXPECT_EQ(Overlay().lastLoadingScreen.transition, c.picture);
        }
        // The puzzle scene's loader takes the last cover away.
        EXPECT_TRUE(RunUntil([] { return OverlayDown() && StoryDown(); }, 3.0));
    }
}

TEST_F(FlowTest, LevelFromTheCommandLineKeepsAChosenSlot) {
    Vellmar::GameManager::LoadGame();
    Vellmar::GameManager::SetCurrentSaveSlot(2);
    // Clears the values in memory, so slot 2 can only come back from the save folder.
    Vellmar::GameManager::Reset();
    Vellmar::Init::StartAtLevel(7);
    Boot({});
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == Vellmar::GameManager::gameId; }));
    EXPECT_EQ(Vellmar::GameManager::CurrentSaveSlot(), 2);
    EXPECT_EQ(Vellmar::GameManager::LastLevelPlayed(), 7);
}

} // namespace
} // namespace FlowSupport

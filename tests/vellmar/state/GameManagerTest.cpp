/*
 * Checks the game state held in GameManager: level numbering, save slots, and the stars, times and
 * moves kept for each level of a slot. A fresh record has no slot chosen, so a test picks one
 * before it touches progress. The state is static, so a restart is imitated by Reset, which drops
 * what is in memory, followed by LoadGame, which reads the file back.
 */
#include "vellmar/state/GameManager.h"

#include "StateFixture.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

using Vellmar::GameManager;

class GameManagerTest : public TestSupport::StateTest {
protected:
    // The base set-up goes first, then LoadGame builds the three slots that the tests index into.
    void SetUp() override {
        StateTest::SetUp();
        GameManager::LoadGame();
    }
};

TEST_F(GameManagerTest, LevelNumbering) {
    // The shown numbers fit level - 12 * difficulty + 1: level 23 at difficulty 1 gives 12. Level
    // 60, one past the last, stays at difficulty 4 and so shows 13, while -1 gives 0 for both.
    struct Case {
        int level;
        int difficulty;
        int shownNumber;
        int difficultyOfLevel;
    } const cases[] = {
        {0, 0, 1, 0},   {11, 0, 12, 0}, {12, 1, 1, 1},  {23, 1, 12, 1}, {24, 2, 1, 2},
        {47, 3, 12, 3}, {48, 4, 1, 4},  {59, 4, 12, 4}, {60, 4, 13, 4}, {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GameManager::level = c.level;
        GameManager::difficulty = c.difficulty;
        EXPECT_EQ(GameManager::GetConvertedLevelNumber(), c.shownNumber) << "level " << c.level;
        EXPECT_EQ(GameManager::GetDifficultyFromLevel(), c.difficultyOfLevel) << "level " << c.level;
    }
}

TEST_F(GameManagerTest, DifficultyOfTheLastLevelPlayed) {
    GameManager::SetCurrentSaveSlot(1);
    EXPECT_EQ(GameManager::GetDifficultyFromLastLevelPlayed(), 0) << "a fresh slot";
    // 23 closes the second group of twelve levels and 24 opens the third, so the pair straddles a
    // boundary.
    for (const auto& [last, difficulty] : {std::pair{23, 1}, std::pair{24, 2}, std::pair{59, 4}}) {
        GameManager::SetLastLevelPlayed(last);
        EXPECT_EQ(GameManager::GetDifficultyFromLastLevelPlayed(), difficulty) << last;
    }
}

TEST_F(GameManagerTest, DeletingASlot) {
    GameManager::SetCurrentSaveSlot(0);
    GameManager::SetStars(5, 3);
    GameManager::AddToLevelsPlayed();
    // Moving to slot 2 makes slot 0 one that holds progress without being current, which is the
    // case the next deletion needs.
    GameManager::SetCurrentSaveSlot(2);

    GameManager::DeleteSaveSlot(0);
    EXPECT_EQ(GameManager::CurrentSaveSlot(), 2) << "deleting another slot keeps the choice";
    EXPECT_EQ(GameManager::SaveSlots()[0], GameManager::CreateNewSaveSlot());
    EXPECT_EQ(GameManager::GetLevelsPlayed(0), 0);

    GameManager::DeleteSaveSlot(2);
    EXPECT_EQ(GameManager::CurrentSaveSlot(), -1) << "deleting the current slot leaves none chosen";
    // Slots 0 and 2 were deleted and slot 1 was never chosen, so all three count as empty.
    EXPECT_FALSE(GameManager::HasNonEmptySaveslots());

    GameManager::Reset();
    GameManager::LoadGame();
    EXPECT_EQ(GameManager::CurrentSaveSlot(), -1) << "the deletion was saved";
}

TEST_F(GameManagerTest, ASlotChosenOnceIsNoLongerEmpty) {
    EXPECT_FALSE(GameManager::HasNonEmptySaveslots()) << "a fresh file";
    GameManager::SetCurrentSaveSlot(1);
    EXPECT_TRUE(GameManager::HasNonEmptySaveslots());
    EXPECT_TRUE(GameManager::SaveSlots()[0].isEmpty);
    EXPECT_FALSE(GameManager::SaveSlots()[1].isEmpty);

    GameManager::Reset();
    GameManager::LoadGame();
    EXPECT_TRUE(GameManager::HasNonEmptySaveslots()) << "and stays so after a restart";
    EXPECT_EQ(GameManager::CurrentSaveSlot(), 1);
}

TEST_F(GameManagerTest, TotalStarsSkipTheLockedLevels) {
    GameManager::SetCurrentSaveSlot(0);
    EXPECT_EQ(GameManager::GetTotalStars(), 0) << "55 locked levels are -1 each";
    GameManager::SetStars(0, 3);
    // Levels 0, 1 and 59 now hold 3, 2 and 1, which makes 6; adding the -1 of each level still
    // locked would drag the total below zero.
    GameManager::SetStars(1, 2);
    GameManager::SetStars(59, 1);
    EXPECT_EQ(GameManager::GetTotalStars(), 6);
}

TEST_F(GameManagerTest, HasPlayedLevelBefore) {
    // A level counts as played only with stars of 0 or more and a time above 0; neither is enough
    // alone.
    struct Case {
        int stars;
        int time;
        bool played;
    } const cases[] = {
        {0, 0, false},   // open, never won
        {-1, 0, false},  // locked
        {-1, 40, false}, // a time but locked
        {2, 40, true},
        {0, 30, true},
        {3, 0, false},   // stars without a time
    };
    GameManager::SetCurrentSaveSlot(0);
    // HasPlayedLevelBefore takes no argument and looks at this level, so it must match the index
    // given to the setters below.
    GameManager::level = 13;
    for (const Case& c : cases) {
        GameManager::SetStars(13, c.stars);
        GameManager::SetTimePlayed(13, c.time);
        EXPECT_EQ(GameManager::HasPlayedLevelBefore(), c.played) << c.stars << " stars, " << c.time << " s";
    }
}

TEST_F(GameManagerTest, ProgressBelongsToTheCurrentSlot) {
    GameManager::SetCurrentSaveSlot(0);
    GameManager::SetStars(4, 2);
    GameManager::SetTimePlayed(4, 50);
    GameManager::SetMovesMade(4, 9);
    GameManager::AddToLevelsPlayed();
    GameManager::SetCurrentSaveSlot(1);

    EXPECT_EQ(GameManager::GetStars(4), -1);
    EXPECT_EQ(GameManager::GetTimePlayed(4), 0);
    EXPECT_EQ(GameManager::GetMovesMade(4), 0);
    EXPECT_EQ(GameManager::GetLevelsPlayed(0), 1);
    EXPECT_EQ(GameManager::GetLevelsPlayed(1), 0);
}

TEST_F(GameManagerTest, AnIndexErrorIsCaughtNotUndefined) {
    // With no slot chosen the current index is -1, which must end in an exception and not in a
    // read before the first slot.
    EXPECT_THROW(GameManager::GetStars(0), std::out_of_range) << "no slot chosen";
    GameManager::SetCurrentSaveSlot(0);
    EXPECT_THROW(GameManager::GetStars(60), std::out_of_range);
    EXPECT_THROW(GameManager::SetCurrentSaveSlot(3), std::out_of_range);
}

TEST_F(GameManagerTest, CurrentSceneIsTheEnginesActiveScene) {
    EXPECT_EQ(GameManager::CurrentScene(), "") << "no runtime";
    Engine::Runtime runtime;
    runtime.Scenes().Register("Titlescreen", [] {});
    runtime.Scenes().LoadAsync("Titlescreen");
    // The load is asynchronous, so a frame has to run before the scene counts as active.
    runtime.RunFrame();
    EXPECT_EQ(GameManager::CurrentScene(), "Titlescreen");
}

} // namespace

/*
 * Sets the level, difficulty and pond in GameManager, then raises one cover over the scene change
 * and starts the music. State comes first because the cover and the music are chosen from it. A
 * global level is recorded in the save slot, a daily pond in the pond record, and a refused level
 * leads back to the title scene.
 */
#include "vellmar/flow/LevelLauncher.h"

#include "vellmar/audio/AudioManager.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/PondRecord.h"

namespace Vellmar {

// True for multiples of the levels per difficulty: with 60 levels in 5 difficulties, for 0, 12,
// 24, 36 and 48.
bool LevelLauncher::OpensWithStory(int _level) {
    return _level % (GameManager::totalLevels / GameManager::totalDiff) == 0;
}

void LevelLauncher::GoToGameLevel(int _level) {
    // A slot must be chosen before the last level played is stored in it.
    if (GameManager::CurrentSaveSlot() < 0) {
        GameManager::SetCurrentSaveSlot(0);
    }
    // Ends any earlier pond, so that Init's levelInPlay hook stops answering with its level.
    GameManager::pondInPlay.reset();
    GameManager::level = _level;
    GameManager::SetLastLevelPlayed(_level);
    // Takes no level as argument, so the level has to be set above it.
    GameManager::difficulty = GameManager::GetDifficultyFromLevel();
    // Without story screens, a first level falls back to the loading overlay.
    if (OpensWithStory(_level) && TransitionGame::current) {
        TransitionGame::current->FadeIn(0, false, true);
    } else if (LoadingScreen::current) {
        LoadingScreen::current->Show(GameManager::difficulty, GameManager::gameId);
    }
    if (AudioManager::current) {
        AudioManager::current->PlayButtonSound();
        AudioManager::current->PlayMusicMossbell(true);
    }
}

void LevelLauncher::GoToPond(PlayedPond pond) {
    // No slot is chosen for it: a pond leaves the save as it is.
    if (pond.kind == PlayedPond::Kind::Daily && PondRecord::Current().Find(pond.date) == nullptr) {
        PondRecord::Current().MarkPlayed(pond.date);
        PondRecord::SaveCurrent();
    }
    // Read from the pond before it is moved away below. A pond has no global number, so its level
    // is derived from the difficulty.
    GameManager::difficulty = pond.difficulty;
    GameManager::level = PlayedPond::StarTimesLevel(pond.difficulty);
    GameManager::pondInPlay = std::move(pond);
    if (LoadingScreen::current) {
        LoadingScreen::current->Show(GameManager::difficulty, GameManager::gameId);
    }
    if (AudioManager::current) {
        AudioManager::current->PlayButtonSound();
        AudioManager::current->PlayMusicMossbell(true);
    }
}

void LevelLauncher::LeaveRefusedLevel() {
    if (MessageManager::current) {
        MessageManager::current->ShowWhenFree(levelRefusedKey, true);
    }
    GameManager::returnToLevelSelect = true;
    // The story screens, if they are up, give way to the overlay, as when loading times out.
    if (GameManager::transitionGameActive) {
        if (TransitionGame::current) {
            TransitionGame::current->Hide();
        }
        // Cleared even when the story screens no longer exist, so the flag cannot outlive them.
        GameManager::transitionGameActive = false;
    }
    if (LoadingScreen::current) {
        LoadingScreen::current->Show(0, SceneLoader::titleSceneInGame);
    }
}

} // namespace Vellmar

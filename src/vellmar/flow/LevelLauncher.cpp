/*
 * Moves the player into a level or back out of a refused one by setting the global state in
 * GameManager and then raising a cover. The screens and the audio manager are optional, and each
 * is skipped when it is absent. State is written before the cover is asked for, because the
 * cover's picture and the scene that follows depend on it.
 */
#include "vellmar/flow/LevelLauncher.h"

#include "vellmar/audio/AudioManager.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

bool LevelLauncher::OpensWithStory(int _level) {
    // True for the first level of each equal block of levels. With blocks of 12, for example,
    // level 24 leaves remainder 0 and opens with the story, while 25 leaves 1 and does not.
    return _level % (GameManager::totalLevels / GameManager::totalDiff) == 0;
}

void LevelLauncher::GoToGameLevel(int _level) {
    // A slot has to be chosen before the last level played is recorded for it.
    if (GameManager::CurrentSaveSlot() < 0) {
        GameManager::SetCurrentSaveSlot(0);
    }
    GameManager::level = _level;
    GameManager::SetLastLevelPlayed(_level);
    // The lookup takes no argument, so the level must be set above first.
    GameManager::difficulty = GameManager::GetDifficultyFromLevel();
    // If the story screens are absent, a first level falls through to the loading overlay.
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
        GameManager::transitionGameActive = false;
    }
    if (LoadingScreen::current) {
        LoadingScreen::current->Show(0, SceneLoader::titleSceneInGame);
    }
}

} // namespace Vellmar

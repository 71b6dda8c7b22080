/*
 * Boots the game in one routine: it installs the callbacks, loads save, settings and pond record,
 * starts the translations, reports what could not be read, and then opens exactly one destination.
 * A requested pond comes before a requested level, and the title scene is the fallback. The two
 * direct routes wait for the splash before handing over to LevelLauncher.
 */
#include "vellmar/flow/Init.h"

#include "brenvik/game/LevelLoader.h"
#include "engine/routines/Routines.h"
#include "vellmar/flow/LevelLauncher.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"
#include "vellmar/state/PondRecord.h"

namespace Vellmar {

void Init::Start() { StartRoutine(Boot()); }

// The switch has no default, so a compiler can warn when a new failure kind lacks a case; Other
// falls out to the general text.
const char* Init::SaveFailureKey(GameManager::SaveFailure failure) {
    switch (failure) {
    case GameManager::SaveFailure::ReadOnly:
        return "SaveReadOnly";
    case GameManager::SaveFailure::DiskFull:
        return "SaveDiskFull";
    case GameManager::SaveFailure::FolderMissing:
        return "SaveFolderMissing";
    case GameManager::SaveFailure::Other:
        break;
    }
    return "SaveFailed";
}

Engine::Routine Init::Boot() {
    // From the first save on (even the fresh file made below), for the whole run.
    GameManager::onSaveFailed = [](GameManager::SaveFailure failure) {
        if (MessageManager::current) {
            MessageManager::current->ShowWhenFree(SaveFailureKey(failure), true);
        }
    };
    ComfortSettings::onSaveFailed = [] {
        if (MessageManager::current) {
            MessageManager::current->ShowWhenFree(settingsNotSavedKey, true);
        }
    };
    PondRecord::onSaveFailed = [] {
        if (MessageManager::current) {
            MessageManager::current->ShowWhenFree(pondsNotSavedKey, true);
        }
    };
    // The refused level's text is ignored: the player gets the same message and the same way back
    // whichever level it was.
    Brenvik::LevelLoader::levelRefused = [](const std::string&) { LevelLauncher::LeaveRefusedLevel(); };
    // Answers with the level of the pond in play, or with nothing for a global level. It relies on
    // GoToGameLevel clearing pondInPlay; otherwise an earlier pond would be handed out again.
    Brenvik::LevelLoader::levelInPlay = []() -> std::optional<Brenvik::LevelData> {
        if (!GameManager::pondInPlay) {
            return std::nullopt;
        }
        return GameManager::pondInPlay->level;
    };
    const GameManager::LoadResult loaded = GameManager::LoadGame();
    ComfortSettings::Loaded settingsLoaded;
    ComfortSettings::Current() = ComfortSettings::Load(ComfortSettings::Path(), &settingsLoaded);
    PondRecord::Loaded pondsLoaded;
    PondRecord::Current() = PondRecord::Load(PondRecord::Path(), &pondsLoaded);
    // Must run before the save message below, which looks up its text at once. The queued messages
    // are given keys instead.
    Translations::Init();
    // Only a file really kept aside is said to be kept.
    const char* unreadable = loaded.outcome == GameManager::LoadOutcome::UnreadableKeptAside ? saveUnreadableKey
                             : loaded.outcome == GameManager::LoadOutcome::UnreadableLeftInPlace ? saveLeftUntouchedKey
                                                                                                  : nullptr;
    // Any other load outcome leaves the key null, so nothing is shown.
    if (unreadable && MessageManager::current) {
        MessageManager::current->ShowMessage(Translations::GetStringValue(unreadable), true);
    }
    // After the save's news, which matters more; queued, so that neither is dropped.
    const char* settingsNews = settingsLoaded.outcome == ComfortSettings::LoadOutcome::KeptAside ? settingsUnreadableKey
                               : settingsLoaded.outcome == ComfortSettings::LoadOutcome::LeftInPlace ? settingsLeftUntouchedKey
                                                                                                    : nullptr;
    if (settingsNews && MessageManager::current) {
        MessageManager::current->ShowWhenFree(settingsNews, true);
    }
    // Both outcomes share one text here, unlike the save and the settings, which tell a file kept
    // aside from one left in place.
    const bool pondsLost = pondsLoaded.outcome == PondRecord::LoadOutcome::KeptAside ||
                           pondsLoaded.outcome == PondRecord::LoadOutcome::LeftInPlace;
    if (pondsLost && MessageManager::current) {
        MessageManager::current->ShowWhenFree(pondsUnreadableKey, true);
    }
    if (!linkRefusedKey.empty() && MessageManager::current) {
        MessageManager::current->ShowWhenFree(linkRefusedKey, true);
    }
    // Each direct route returns after opening its level; falling through would also load the title
    // scene over it.
    if (startPond) {
        co_await OpenPond(*startPond);
        co_return;
    }
    if (startLevel) {
        co_await OpenLevel(*startLevel);
        co_return;
    }
    if (SceneLoader::current) {
        SceneLoader::current->LoadScene(SceneLoader::titleScene);
    }
}

// Takes the pond by value, so the routine owns it across the wait and can move it on. Without a
// loading screen the wait ends at once.
Engine::Routine Init::OpenPond(PlayedPond pond) {
    co_await Engine::WaitUntil([] { return !LoadingScreen::current || LoadingScreen::current->isReady; });
    LevelLauncher::GoToPond(std::move(pond));
}

Engine::Routine Init::OpenLevel(int level) {
    // The splash must be in place before another picture or the story screens take over.
    co_await Engine::WaitUntil([] { return !LoadingScreen::current || LoadingScreen::current->isReady; });
    LevelLauncher::GoToGameLevel(level);
    // In these cases there is no splash to lower here: GoToGameLevel has either used the loading
    // overlay for its own picture, which must stay up, or found no overlay at all.
    if (!LevelLauncher::OpensWithStory(level) || !TransitionGame::current || !LoadingScreen::current) {
        co_return;
    }
    // The puzzle scene lowers only the story screens; the splash beneath them goes once they
    // hide it from view.
    co_await Engine::WaitUntil([] {
        // Also ends when either screen is gone; waiting for the cover alone could then last
        // forever.
        return !TransitionGame::current || !LoadingScreen::current || TransitionGame::current->CoversPreviousScene();
    });
    // Checked again, since the overlay may have been destroyed during the wait.
    if (LoadingScreen::current) {
        LoadingScreen::current->Hide();
    }
}

} // namespace Vellmar

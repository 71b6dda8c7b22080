#include "vellmar/flow/Init.h"

#include "engine/routines/Routines.h"
#include "vellmar/flow/LevelLauncher.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/flow/SceneLoader.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/ComfortSettings.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

void Init::Start() { StartRoutine(Boot()); }

Engine::Routine Init::Boot() {
    const GameManager::LoadResult loaded = GameManager::LoadGame();
    ComfortSettings::Current() = ComfortSettings::Load(ComfortSettings::Path());
    Translations::Init();
    const bool unreadable = loaded.outcome == GameManager::LoadOutcome::UnreadableKeptAside ||
                            loaded.outcome == GameManager::LoadOutcome::UnreadableLeftInPlace;
    if (unreadable && MessageManager::current) {
        MessageManager::current->ShowMessage(Translations::GetStringValue(saveUnreadableKey), true);
    }
    if (startLevel) {
        co_await OpenLevel(*startLevel);
        co_return;
    }
    if (SceneLoader::current) {
        SceneLoader::current->LoadScene(SceneLoader::titleScene);
    }
}

Engine::Routine Init::OpenLevel(int level) {
    // The splash must be in place before another picture or the story screens take over.
    co_await Engine::WaitUntil([] { return !LoadingScreen::current || LoadingScreen::current->isReady; });
    LevelLauncher::GoToGameLevel(level);
    if (!LevelLauncher::OpensWithStory(level) || !TransitionGame::current || !LoadingScreen::current) {
        co_return;
    }
    // The puzzle scene lowers only the story screens; the splash beneath them goes once they
    // hide it from view.
    co_await Engine::WaitUntil([] {
        return !TransitionGame::current || !LoadingScreen::current || TransitionGame::current->CoversPreviousScene();
    });
    if (LoadingScreen::current) {
        LoadingScreen::current->Hide();
    }
}

} // namespace Vellmar

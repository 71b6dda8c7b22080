/*
 * Runs a single timed routine that abandons a load by covering the screen and heading back to the
 * home scene. Starting it replaces any earlier watch, and stopping it in time prevents the
 * fallback. The instance registers itself twice, as current and in SceneCoverLink, and survives
 * scene changes so that a watch can span one.
 */
#include "vellmar/flow/LoaderTimeout.h"

#include "engine/scene/GameObject.h"
#include "vellmar/flow/LoadingScreen.h"
#include "vellmar/flow/MessageManager.h"
#include "vellmar/flow/TransitionGame.h"
#include "vellmar/localisation/Translations.h"
#include "vellmar/state/GameManager.h"

namespace Vellmar {

void LoaderTimeout::Awake() {
    current = this;
    Brenvik::SceneCoverLink::loaderTimeout = this;
    Engine::DontDestroyOnLoad(GameObject());
}

void LoaderTimeout::OnDestroy() {
    // Each registration is cleared only if it still names this object, so a newer instance that
    // took over stays registered.
    if (Brenvik::SceneCoverLink::loaderTimeout == this) {
        Brenvik::SceneCoverLink::loaderTimeout = nullptr;
    }
    if (current.Get() == this) {
        current.Reset();
    }
}

void LoaderTimeout::StartTimeout() {
    StopTimeout();
    timeoutRoutine = StartRoutine(RunTimeOut());
}

void LoaderTimeout::StopTimeout() {
    // A routine that has already ended needs no stopping; only its handle is cleared.
    if (!timeoutRoutine.IsRunning()) {
        timeoutRoutine.Reset();
        return;
    }
    StopRoutine(timeoutRoutine);
    timeoutRoutine.Reset();
}

Engine::Routine LoaderTimeout::RunTimeOut() {
    co_await GameManager::waitFor10s;
    if (MessageManager::current) {
        MessageManager::current->ShowMessage(Translations::GetStringValue(timeoutKey), true);
    }
    if (GameManager::transitionGameActive) {
        if (TransitionGame::current) {
            TransitionGame::current->Hide();
        }
        // Lowered even without a story screen object, so the flag cannot stay up after the
        // fallback.
        GameManager::transitionGameActive = false;
    }
    if (LoadingScreen::current) {
        LoadingScreen::current->ShowImmediately();
    }
    // Clears the handle from inside the routine as its last step, so it does not linger after the
    // watchdog has fired.
    timeoutRoutine.Reset();
}

} // namespace Vellmar

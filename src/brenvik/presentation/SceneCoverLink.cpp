/*
 * Passes the scene loader's calls on to whichever watchdog and covers have registered. The three
 * static pointers are the only state, start out null and are tested on each call, since nothing
 * here owns what they point to.
 */
#include "brenvik/presentation/SceneCoverLink.h"

namespace Brenvik {

SceneCoverLink::Watchdog* SceneCoverLink::loaderTimeout = nullptr;
SceneCoverLink::Cover* SceneCoverLink::loadingScreen = nullptr;
SceneCoverLink::Cover* SceneCoverLink::transitionGame = nullptr;

void SceneCoverLink::StartTimeout() {
    if (loaderTimeout != nullptr) {
        loaderTimeout->StartTimeout();
    }
}

void SceneCoverLink::StopTimeout() {
    if (loaderTimeout != nullptr) {
        loaderTimeout->StopTimeout();
    }
}

bool SceneCoverLink::IsTimeoutRunning() { return loaderTimeout != nullptr && loaderTimeout->IsTimeoutRunning(); }

void SceneCoverLink::HideLoadingScreen() {
    if (loadingScreen != nullptr) {
        loadingScreen->Hide();
    }
}

// One cover is enough, so the board stays covered until both have let go.
bool SceneCoverLink::BoardCovered() {
    return (transitionGame != nullptr && transitionGame->CoversBoard()) || (loadingScreen != nullptr && loadingScreen->CoversBoard());
}

void SceneCoverLink::HideTransitionGame() {
    if (transitionGame != nullptr) {
        transitionGame->Hide();
    }
}

} // namespace Brenvik

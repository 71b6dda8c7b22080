/*
 * Answers the puzzle's session queries straight from GameManager's static state and keeps no copy
 * of it.
 */
#include "vellmar/state/GameSession.h"

#include "vellmar/state/GameManager.h"

namespace Vellmar {

Brenvik::Difficulty GameSession::CurrentDifficulty() const { return static_cast<Brenvik::Difficulty>(GameManager::difficulty); }

int GameSession::CurrentLevel() const { return GameManager::level; }

bool GameSession::TakeTransitionActive() {
    // Reading consumes the flag: a second call returns false until the flag is set again.
    const bool active = GameManager::transitionGameActive;
    GameManager::transitionGameActive = false;
    return active;
}

void GameSession::Install() {
    static GameSession session;
    Brenvik::GameSessionLink::current = &session;
}

} // namespace Vellmar

/*
 * Forwards questions about the session to `current`; with none registered the answers are Starter,
 * level 0 and no transition.
 */
#include "brenvik/presentation/GameSessionLink.h"

namespace Brenvik {

GameSessionLink* GameSessionLink::current = nullptr;

Difficulty GameSessionLink::DifficultyNow() { return current != nullptr ? current->CurrentDifficulty() : Difficulty::Starter; }

int GameSessionLink::LevelNow() { return current != nullptr ? current->CurrentLevel() : 0; }

bool GameSessionLink::TakeTransition() { return current != nullptr && current->TakeTransitionActive(); }

} // namespace Brenvik

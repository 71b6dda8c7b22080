#pragma once

namespace Brenvik {

// The numbered one-shot sounds of the puzzle scene, as the game audio lists them.
enum class OneShotSound : int {
    Move = 0,
    Nom = 1,
    StarterEnemyChosen = 2,
    ExpertEnemyChosen = 3,
    Seeds = 5,
    Splash = 6,
};

} // namespace Brenvik

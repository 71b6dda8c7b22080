#pragma once

#include "brenvik/presentation/Difficulty.h"

namespace Brenvik {

// What the puzzle needs to know of the game around it: the difficulty and level being played,
// and whether the story screens are the cover to take down once the scene is ready. The game
// registers its session as `current`; without one the puzzle plays Starter level 1.
class GameSessionLink {
public:
    virtual ~GameSessionLink() = default;
    virtual Difficulty CurrentDifficulty() const = 0;
    virtual int CurrentLevel() const = 0;
    // True once after the story screens opened the scene, then false.
    virtual bool TakeTransitionActive() = 0;

    static GameSessionLink* current;

    static Difficulty DifficultyNow();
    static int LevelNow();
    static bool TakeTransition();
};

} // namespace Brenvik

#pragma once

#include "brenvik/presentation/GameSessionLink.h"

namespace Vellmar {

// The game manager's difficulty, level and story-screen flag as the puzzle reads them.
class GameSession : public Brenvik::GameSessionLink {
public:
    Brenvik::Difficulty CurrentDifficulty() const override;
    int CurrentLevel() const override;
    bool TakeTransitionActive() override;

    // Registers the one session of the run with the puzzle.
    static void Install();
};

} // namespace Vellmar

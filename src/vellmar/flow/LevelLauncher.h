#pragma once

#include "vellmar/state/PlayedPond.h"

namespace Vellmar {

// Starting a level from outside the puzzle scene: the level is set and remembered as the
// slot's last level played, and the puzzle scene opens behind the story screens (the first
// level of a difficulty) or behind the loading overlay with the difficulty's picture, while
// the difficulty's music comes in.
class LevelLauncher {
public:
    LevelLauncher() = delete;

    // A global level, 0 to 59. Without a chosen save slot, slot 0 is chosen.
    static void GoToGameLevel(int _level);
    static bool OpensWithStory(int _level);
    // A level from outside the sixty: straight to the pond behind the loading overlay, with no
    // story, on its difficulty's pieces and music. The day of a daily pond counts as played.
    static void GoToPond(PlayedPond pond);

    static constexpr const char* levelRefusedKey = "LevelRefused";
    // A level the game cannot build: the player is told in their language and taken back to
    // the level select under the loading overlay, instead of being left before an empty pond.
    static void LeaveRefusedLevel();
};

} // namespace Vellmar

#pragma once

namespace Brenvik {

// The heads-up display's two flags that gate the puzzle's input. The display registers itself
// as `current`; without a display input is never gated.
class GameDisplayLink {
public:
    virtual ~GameDisplayLink() = default;
    virtual bool IsShowingSettingsPopup() const = 0;
    virtual bool CanInteract() const = 0;
    // The board shuffles to the next level: the display stops taking buttons and clears its
    // figures, and starts again once the new board stands.
    virtual void ShuffleStarted() {}
    virtual void ShuffleEnded() {}

    static GameDisplayLink* current;
    // True when a display exists and its settings show or it refuses interaction, and while a
    // story cover lies over the board (a tap on it is the story's, not the board's).
    static bool BlocksInput();
};

} // namespace Brenvik

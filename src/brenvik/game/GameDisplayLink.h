#pragma once

namespace Brenvik {

// The heads-up display's two flags that gate the puzzle's input. The display registers itself
// as `current`; without a display input is never gated.
class GameDisplayLink {
public:
    virtual ~GameDisplayLink() = default;
    virtual bool IsShowingSettingsPopup() const = 0;
    virtual bool CanInteract() const = 0;

    static GameDisplayLink* current;
    // True when a display exists and its settings show or it refuses interaction.
    static bool BlocksInput();
};

} // namespace Brenvik

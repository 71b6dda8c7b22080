#pragma once

#include "engine/core/Handle.h"

namespace Engine::UI {

class Button;

// Where the arrow keys move the focus from a button. Explicit uses the four targets as set
// (an empty one: stay); Automatic picks the nearest interactable button in that direction;
// None never moves. A target that is inactive or not interactable is not moved to.
struct Navigation {
    enum class Mode { None, Automatic, Explicit };
    enum class Direction { Up, Down, Left, Right };

    Mode mode = Mode::Automatic;
    Handle<Button> selectOnUp;
    Handle<Button> selectOnDown;
    Handle<Button> selectOnLeft;
    Handle<Button> selectOnRight;

    // Switches to Explicit with these four targets (null: none that way).
    void SetExplicit(Button* up, Button* down, Button* left, Button* right) {
        mode = Mode::Explicit;
        selectOnUp = up;
        selectOnDown = down;
        selectOnLeft = left;
        selectOnRight = right;
    }
};

} // namespace Engine::UI

#pragma once

#include "engine/text/FontLibrary.h"

namespace Vellmar {
class GameUI;
}

namespace Content {

// The puzzle scene's heads-up display: the difficulty and level at the top left, the settings
// and restart buttons at the top right, and the settings, win and lose pop-ups. Every button's
// object is named after the display operation it calls, so scripts can press them.
class HudLayout {
public:
    HudLayout() = delete;

    // Builds the display with its board shuffle at the root of the scene being built.
    static Vellmar::GameUI& Build(Engine::FontLibrary& fonts);
};

} // namespace Content

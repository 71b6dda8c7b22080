#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Content {

// The heads-up display's icons and stars, drawn as vector shapes into their rectangles.
class HudPictures {
public:
    HudPictures() = delete;

    static Engine::UI::Image::Painter Pause(Engine::Color color);
    static Engine::UI::Image::Painter Restart(Engine::Color color);
    // A hooked arrow turning back to the left.
    static Engine::UI::Image::Painter Undo(Engine::Color color);
    // Undo's arrow mirrored, turning on to the right.
    static Engine::UI::Image::Painter Redo(Engine::Color color);
    // A light bulb.
    static Engine::UI::Image::Painter Hint(Engine::Color color);
    static Engine::UI::Image::Painter Star(Engine::Color fill, Engine::Color rim);
};

} // namespace Content

#pragma once

#include "engine/ui/Image.h"

namespace Content {

// The pictures of the scene flow, drawn from the pond's shape helpers in each difficulty's
// colours: the maker's splash, the loading pictures, the story screens' scenes and the spinner.
// Every painter fills the rectangle it is given and keeps its shapes' proportions.
class FlowPictures {
public:
    FlowPictures() = delete;

    // The water of a difficulty's hour with a few pads, its creature and the dragonfly.
    // seed varies the arrangement, so the loading picture and the story of one difficulty differ.
    static Engine::UI::Image::Painter PondVignette(int difficulty, unsigned seed);
    // The maker's mark: a dragonfly over a lily pad on deep water.
    static Engine::UI::Image::Painter Splash();
    // A turning arc; it turns with the unscaled clock so it moves even while the game waits.
    static Engine::UI::Image::Painter Spinner(Engine::Color color);
    // A plain disc in the rectangle.
    static Engine::UI::Image::Painter Disc(Engine::Color color);
};

} // namespace Content

#pragma once

namespace Engine::UI {

// A button's size in each of its states, about its pivot: a gentle grow under the pointer or
// focus and a squeeze when pressed read well on a touch screen, where there is no hover.
struct ScaleBlock {
    float normal = 1.0f;
    float highlighted = 1.05f;
    float pressed = 0.95f;
    float selected = 1.05f;
    float disabled = 1.0f;
};

} // namespace Engine::UI

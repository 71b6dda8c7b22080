#pragma once

#include "engine/animation/AnimatorController.h"

#include <memory>

namespace Content {

// The animations of the scene flow's overlays and of the heads-up display's pop-ups.
class FlowAnimations {
public:
    FlowAnimations() = delete;

    // How far the banner travels from above the top edge into view, in canvas units.
    static constexpr float bannerDrop = 170.0f;

    // The banner: "in" slides it down into view, "out" back up above the screen's edge.
    static std::shared_ptr<const Engine::AnimatorController> Banner();
    // A story screen: "play" starts its slow drift towards the story's scene, "reset" puts it
    // back to the start for the next time.
    static std::shared_ptr<const Engine::AnimatorController> Story();
    // A pop-up: "in" or "show" fades and grows it in, "out" or "hide" fades it away. Its
    // opacity reaches the pop-up through the float "opacity".
    static std::shared_ptr<const Engine::AnimatorController> Popup();
    // The win pop-up's stars: "star1" to "star3" bring in that many, one after the other,
    // through the floats "star1" to "star3".
    static std::shared_ptr<const Engine::AnimatorController> Stars();
};

} // namespace Content

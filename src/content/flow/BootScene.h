#pragma once

#include "engine/text/FontLibrary.h"

namespace Content {

// The boot scene "Init": every component that lives for the whole run (scene loader, loading
// watchdog, message banner, loading overlay, story screens, audio and input managers), each on
// its own root object kept across scene loads, and the start-up component.
class BootScene {
public:
    BootScene() = delete;

    // Drawing order of the persistent canvases: the banner above the story screens above the
    // loading overlay, so a time-out's message shows while the cover changes beneath it.
    static constexpr int loadingOrder = 100;
    static constexpr int storyOrder = 110;
    static constexpr int bannerOrder = 120;

    static void Build(Engine::FontLibrary& fonts);
};

} // namespace Content

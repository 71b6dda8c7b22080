#pragma once

namespace Content {

// The drawing order of the pond, bottom to top (sorting layers of DrawSettings), and the render
// layer only the meta-ball camera sees.
struct PondLayers {
    static constexpr int water = 0;
    static constexpr int waterEffect = 1;
    static constexpr int underPad = 2;
    static constexpr int tile = 3;
    static constexpr int scenery = 4;
    static constexpr int pad = 5;
    static constexpr int onPad = 6;
    static constexpr int creature = 7;
    static constexpr int highlight = 8;
    static constexpr int dragonfly = 9;
    static constexpr int particles = 10;
    static constexpr int tallScenery = 11;

    static constexpr int metaBallRenderLayer = 5;
    // Seen only by the water's cache camera: the still water, and the blobs' surface over it.
    static constexpr int waterCacheRenderLayer = 6;
    static constexpr int waterEffectRenderLayer = 7;
};

} // namespace Content

#pragma once

#include <cstdint>

namespace Engine {

// When frames are drawn: a target frame rate (0 or less: as fast as vsync or the CPU allow)
// and an on-demand interval (draw every Nth frame; the frames between only update).
struct FramePacing {
    int targetFrameRate = 0;
    int renderFrameInterval = 1;
    bool vsync = true;

    bool ShouldRender(std::uint64_t frameIndex, bool minimised) const {
        if (minimised) {
            return false;
        }
        const auto interval = static_cast<std::uint64_t>(renderFrameInterval > 1 ? renderFrameInterval : 1);
        return frameIndex % interval == 0;
    }

    // Seconds to wait after a frame that took elapsed seconds, to hold the target rate.
    double SecondsToWait(double elapsed) const {
        if (targetFrameRate <= 0) {
            return 0.0;
        }
        const double wait = 1.0 / targetFrameRate - elapsed;
        return wait > 0.0 ? wait : 0.0;
    }
};

} // namespace Engine

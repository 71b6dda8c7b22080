#pragma once

#include <cstdint>

namespace Engine {

// When frames are drawn: a target frame rate (0 or less: as fast as vsync or the CPU allow)
// and an on-demand interval (draw every Nth frame; the frames between only update). These are
// what the game asks for at rest; while anything moves the frames run at smoothFrameRate (when
// that is faster) and every one is drawn, so motion never drops to a few pictures a second.
struct FramePacing {
    int targetFrameRate = 0;
    int renderFrameInterval = 1;
    int smoothFrameRate = 60;
    bool vsync = true;

    bool ShouldRender(std::uint64_t frameIndex, bool minimised, bool smooth = false) const {
        if (minimised) {
            return false;
        }
        if (smooth) {
            return true;
        }
        const auto interval = static_cast<std::uint64_t>(renderFrameInterval > 1 ? renderFrameInterval : 1);
        return frameIndex % interval == 0;
    }

    // Frames a second to hold (0 or less: no limit).
    int FrameRate(bool smooth = false) const {
        if (smooth && targetFrameRate > 0 && targetFrameRate < smoothFrameRate) {
            return smoothFrameRate;
        }
        return targetFrameRate;
    }

    // Seconds to wait after a frame that took elapsed seconds, to hold the frame rate.
    double SecondsToWait(double elapsed, bool smooth = false) const {
        const int rate = FrameRate(smooth);
        if (rate <= 0) {
            return 0.0;
        }
        const double wait = 1.0 / rate - elapsed;
        return wait > 0.0 ? wait : 0.0;
    }
};

} // namespace Engine

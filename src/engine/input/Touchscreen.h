#pragma once

#include "engine/input/Touch.h"

#include <cstdint>
#include <vector>

namespace Engine {

// The fingers on the screen, oldest first, each with this frame's phase: Began in its first
// frame, Moved when it moved this frame, Stationary when it did not, Ended or Canceled in the
// frame it went away (after which it is gone). A finger that comes and goes within one frame is
// reported Began in that frame and Ended in the next, so every touch is seen to begin.
class Touchscreen {
public:
    const std::vector<Touch>& Touches() const { return touches; }
    const Touch* Find(std::int64_t id) const;

    void BeginFrame();
    void Down(std::int64_t id, Vector2 at);
    void Move(std::int64_t id, Vector2 at);
    void Up(std::int64_t id, Vector2 at);
    void Cancel(std::int64_t id);
    void CancelAll();
    // Decides the phases once the frame's events are in.
    void EndFrame();

private:
    struct Tracked {
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool endNextFrame = false;
        bool cancelNextFrame = false;
    };
    Touch* FindLive(std::int64_t id);
    void Finish(std::int64_t id, bool canceled);

    std::vector<Touch> touches;
    std::vector<Tracked> tracked;
};

} // namespace Engine

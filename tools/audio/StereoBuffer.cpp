/*
 * Mixes a mono sample into both channels, ignoring frames past the end.
 */
#include "StereoBuffer.h"

#include <cmath>

namespace Brenvik::AudioTool {

void StereoBuffer::AddPanned(std::size_t frame, float value, float pan) {
    if (frame >= Frames()) {
        return;
    }
    // Pan 0 gives pi/4, so each side gets about 0.707.
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    left[frame] += value * std::cos(angle);
    right[frame] += value * std::sin(angle);
}

}  // namespace Brenvik::AudioTool

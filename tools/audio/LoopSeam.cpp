/*
 * Mixes the frames after the loop's end into its start, in place, and then cuts the buffer. The
 * mixing has to come first, because the cut discards the frames it reads.
 */
#include "LoopSeam.h"

#include <algorithm>
#include <cmath>

namespace Brenvik::AudioTool {

void LoopSeam::FoldTail(StereoBuffer& buffer, std::size_t loopFrames) {
    // Guards the modulo below against division by zero.
    if (loopFrames == 0) {
        buffer.Resize(0);
        return;
    }
    // A tail longer than the loop wraps more than once.
    for (std::size_t i = loopFrames; i < buffer.Frames(); ++i) {
        // With a loop of 100 frames, frame 250 is added to frame 50.
        const std::size_t to = i % loopFrames;
        buffer.left[to] += buffer.left[i];
        buffer.right[to] += buffer.right[i];
    }
    buffer.Resize(loopFrames);
}

void LoopSeam::CrossfadeTail(StereoBuffer& buffer, std::size_t loopFrames, std::size_t fadeFrames) {
    const std::size_t available = buffer.Frames() > loopFrames ? buffer.Frames() - loopFrames : 0;
    // The fade can outrun neither the tail nor the loop: 130 frames, a loop of 100 and a requested
    // fade of 50 give 30. With no tail it is 0 and the loop below is skipped.
    const std::size_t fade = std::min({fadeFrames, available, loopFrames});
    for (std::size_t i = 0; i < fade; ++i) {
        // The half-frame offset keeps t strictly between 0 and 1 and the two gains symmetrical.
        const double t = (double(i) + 0.5) / double(fade);
        const auto in = static_cast<float>(std::sin(t * 1.5707963267948966));
        const auto out = static_cast<float>(std::cos(t * 1.5707963267948966));
        buffer.left[i] = buffer.left[i] * in + buffer.left[loopFrames + i] * out;
        buffer.right[i] = buffer.right[i] * in + buffer.right[loopFrames + i] * out;
    }
    buffer.Resize(loopFrames);
}

}  // namespace Brenvik::AudioTool

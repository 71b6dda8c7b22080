#pragma once

// Two ways to close a loop without a click. Both take a render longer than the loop and cut it
// to exactly loopFrames.

#include "StereoBuffer.h"

#include <cstddef>

namespace Brenvik::AudioTool {

class LoopSeam {
public:
    // For music: what rings on past the loop's end (reverb, release) is added onto its start, as
    // it would be when the loop plays again, so the last frame runs straight on into the first.
    static void FoldTail(StereoBuffer& buffer, std::size_t loopFrames);

    // For ambience whose start is no continuation of its end: the frames after the loop end are
    // cross-faded (equal power) into the start, so the first frame continues the last.
    static void CrossfadeTail(StereoBuffer& buffer, std::size_t loopFrames, std::size_t fadeFrames);
};

}  // namespace Brenvik::AudioTool

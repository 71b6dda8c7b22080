#pragma once

#include "StereoBuffer.h"

#include <string>

namespace Brenvik::AudioTool {

// 16-bit PCM WAV, for looking at a render in other tools while composing.
class WavWriter {
public:
    static bool Write(const StereoBuffer& buffer, const std::string& path);
};

}  // namespace Brenvik::AudioTool

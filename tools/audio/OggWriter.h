#pragma once

#include "StereoBuffer.h"

#include <string>

namespace Brenvik::AudioTool {

// Encodes a stereo buffer as Ogg Vorbis (variable bit rate). Returns false with a message on failure.
class OggWriter {
public:
    static bool Write(const StereoBuffer& buffer, const std::string& path, float quality, std::string& error);
};

}  // namespace Brenvik::AudioTool

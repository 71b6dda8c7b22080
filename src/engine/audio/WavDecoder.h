#pragma once

#include "engine/audio/AudioClip.h"

namespace Engine {

// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or extensible.
// Every length in the file is checked against the bytes at hand, so a damaged file is refused
// instead of read past its end.
class WavDecoder {
public:
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error = nullptr);
    // The inverse for 16-bit PCM, used by tools and tests to produce fixtures.
    static std::vector<std::uint8_t> Encode16(const AudioClip& clip);
};

} // namespace Engine

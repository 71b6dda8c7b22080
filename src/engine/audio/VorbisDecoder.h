#pragma once

#include "engine/audio/AudioClip.h"

namespace Engine {

// Ogg Vorbis into a clip: long streams keep their bytes and are decoded as they play, short
// ones are decoded whole into 16-bit samples; with Decoding::LengthOnly only the headers are read.
class VorbisDecoder {
public:
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error = nullptr,
                                                   AudioClip::Decoding decoding = AudioClip::Decoding::Play);
    // Every sample as float, whatever the length.
    static bool DecodeAll(std::span<const std::uint8_t> bytes, std::vector<float>& samples, int& rate, int& channels,
                          std::string* error = nullptr);
};

} // namespace Engine

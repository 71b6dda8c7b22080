#pragma once

#include "engine/audio/AudioClip.h"

namespace Engine {

// Ogg Vorbis decoded whole into float PCM (the game's music and sounds are short enough).
class VorbisDecoder {
public:
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error = nullptr);
};

} // namespace Engine

#include "engine/audio/AudioClip.h"

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    const std::string_view m(magic);
    return bytes.size() >= m.size() && std::equal(m.begin(), m.end(), bytes.begin(),
                                                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::vector<float> pcm)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount), samples(std::move(pcm)) {
    if (sampleRate <= 0 || channels <= 0) {
        throw std::invalid_argument("AudioClip needs a positive sample rate and channel count");
    }
    // A trailing partial frame cannot be played; dropping it keeps Frames() exact.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error) {
    if (StartsWith(bytes, "RIFF")) {
        return WavDecoder::Decode(bytes, std::move(name), error);
    }
    if (StartsWith(bytes, "OggS")) {
        return VorbisDecoder::Decode(bytes, std::move(name), error);
    }
    if (error) {
        *error = "not a WAV or Ogg Vorbis file";
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) {
            *error = "cannot open " + path;
        }
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return Decode(bytes, std::move(name), error);
}

} // namespace Engine

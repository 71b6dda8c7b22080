/*
 * Makes clips from raw samples or encoded files and turns a clip back into plain floats. LoadFile
 * reads a file and hands its bytes to Decode, which picks the WAV or Ogg decoder by the first four
 * bytes. The public constructors and the two factories all go through the private constructor,
 * which checks the format before anything divides by the channel count.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/VorbisStream.h"
#include "engine/audio/WavDecoder.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Engine {

namespace {

// Input shorter than the magic is no match; the size test has to come first because the comparison
// reads as many bytes as the magic has.
bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    const std::string_view m(magic);
    return bytes.size() >= m.size() && std::equal(m.begin(), m.end(), bytes.begin(),
                                                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// With 7 samples in 2 channels, 7 % 2 is 1, so 6 remain and the clip has 3 frames. The channel
// count must be above zero.
template <class T>
void DropPartialFrame(std::vector<T>& samples, int channels) {
    // A trailing partial frame cannot be played; dropping it keeps Frames() exact.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
}

} // namespace

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, Storage kind)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount), storage(kind) {
    if (sampleRate <= 0 || channels <= 0) {
        throw std::invalid_argument("AudioClip needs a positive sample rate and channel count");
    }
}

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::vector<float> pcm)
    : AudioClip(std::move(clipName), rate, channelCount, Storage::Float) {
    floats = std::move(pcm);
    // The delegated constructor has already thrown for a bad channel count, so neither the
    // remainder nor the division below can be by zero.
    DropPartialFrame(floats, channels);
    frames = floats.size() / static_cast<std::size_t>(channels);
}

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::vector<std::int16_t> pcm)
    : AudioClip(std::move(clipName), rate, channelCount, Storage::Int16) {
    shorts = std::move(pcm);
    DropPartialFrame(shorts, channels);
    frames = shorts.size() / static_cast<std::size_t>(channels);
}

std::shared_ptr<const AudioClip> AudioClip::Streamed(std::string name, int sampleRate, int channels,
                                                     std::size_t frames,
                                                     std::shared_ptr<const std::vector<std::uint8_t>> ogg) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, Storage::Streamed));
    clip->frames = frames;
    clip->encoded = std::move(ogg);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LengthOnly(std::string name, int sampleRate, int channels,
                                                       std::size_t frames) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, Storage::LengthOnly));
    clip->frames = frames;
    return clip;
}

std::vector<float> AudioClip::Samples() const {
    const auto channelCount = static_cast<std::size_t>(channels);
    switch (storage) {
    case Storage::Float:
        return floats;
    case Storage::Int16: {
        std::vector<float> out(shorts.size());
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        std::transform(shorts.begin(), shorts.end(), out.begin(),
                       [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
        return out;
    }
    case Storage::Streamed: {
        std::vector<float> out(frames * channelCount, 0.0f);
        const std::unique_ptr<VorbisStream> stream = VorbisStream::Open(encoded, frames);
        // If the stream does not open, the loop never runs and the zeros stand. Read yields two
        // channels, so any beyond the second stay silent.
        for (std::size_t f = 0; stream && f < frames; ++f) {
            float left = 0.0f;
            float right = 0.0f;
            stream->Read(f, left, right);
            out[f * channelCount] = left;
            if (channelCount > 1) {
                out[f * channelCount + 1] = right;
            }
        }
        return out;
    }
    case Storage::LengthOnly:
        break;
    }
    return std::vector<float>(frames * channelCount, 0.0f);
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error, Decoding decoding) {
    if (StartsWith(bytes, "RIFF")) {
        return WavDecoder::Decode(bytes, std::move(name), error);
    }
    if (StartsWith(bytes, "OggS")) {
        return VorbisDecoder::Decode(bytes, std::move(name), error, decoding);
    }
    if (error) {
        *error = "not a WAV or Ogg Vorbis file";
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error, Decoding decoding) {
    const Files::ReadResult read = Files::Read(path);
    if (!read.ok) {
        if (error) {
            *error = "cannot open " + path;
        }
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    // For sounds/door.ogg the last slash is at 6, so the name becomes door.ogg and then door.
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept; without a dot, the second
    // substr takes everything.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return Decode(bytes, std::move(name), error, decoding);
}

} // namespace Engine

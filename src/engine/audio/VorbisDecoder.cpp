/*
 * Turns Ogg Vorbis bytes in memory into clips or plain float samples through stb_vorbis. Both
 * entry points start with Open, which hands out a decoder only for a stream with channels and a
 * rate; from there the caller has to close it. Decode finds the length first and then picks a
 * form: the length alone, the encoded bytes of a long clip, or 16-bit samples of a short one.
 */
#include "engine/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The decoder's implementation lives in this one translation unit; its code is not ours, so its
// warnings are not ours to fix.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

namespace {

void Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = "Ogg Vorbis: " + why;
    }
}

stb_vorbis* Open(std::span<const std::uint8_t> bytes, std::string* error) {
    // The library takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Fail(error, "file too large");
        return nullptr;
    }
    int status = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &status, nullptr);
    if (!vorbis) {
        Fail(error, "cannot read stream (error " + std::to_string(status) + ")");
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels <= 0 || info.sample_rate == 0) {
        // The caller gets null and has nothing to close, so the decoder is closed here.
        stb_vorbis_close(vorbis);
        Fail(error, "stream without channels or rate");
        return nullptr;
    }
    return vorbis;
}

void ReadAll(stb_vorbis* vorbis, int channels, std::vector<float>& samples) {
    // Reading in blocks rather than asking for the length up front also copes with streams whose
    // last page does not carry a valid granule position.
    std::vector<float> block(4096 * static_cast<std::size_t>(channels));
    for (;;) {
        // Takes the room in floats but returns frames per channel: a stereo block has 8192 floats
        // and yields at most 4096 frames.
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, channels, block.data(),
                                                                    static_cast<int>(block.size()));
        if (frames <= 0) {
            break;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
    }
}

// The length the last page gives, or counted by decoding when it gives none.
std::size_t LengthOf(stb_vorbis* vorbis, int channels) {
    const unsigned int told = stb_vorbis_stream_length_in_samples(vorbis);
    if (told > 0) {
        return told;
    }
    stb_vorbis_seek_start(vorbis);
    std::vector<float> samples;
    ReadAll(vorbis, channels, samples);
    // Counting used up the stream; without this rewind the ReadAll in Decode would find nothing
    // left.
    stb_vorbis_seek_start(vorbis);
    return samples.size() / static_cast<std::size_t>(channels);
}

std::vector<std::int16_t> ToShorts(const std::vector<float>& samples) {
    std::vector<std::int16_t> shorts(samples.size());
    std::transform(samples.begin(), samples.end(), shorts.begin(), [](float s) {
        // 0.5 becomes 16384 and 1.0 is held at 32767. The clamp comes before the cast because
        // decoded peaks can pass 1.0, and converting a float outside the target's range is
        // undefined.
        return static_cast<std::int16_t>(std::clamp(std::round(s * 32768.0f), -32768.0f, 32767.0f));
    });
    return shorts;
}

} // namespace

bool VorbisDecoder::DecodeAll(std::span<const std::uint8_t> bytes, std::vector<float>& samples, int& rate,
                              int& channels, std::string* error) {
    stb_vorbis* vorbis = Open(bytes, error);
    if (!vorbis) {
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    channels = info.channels;
    rate = static_cast<int>(info.sample_rate);
    // Earlier contents are replaced, but only after the stream has opened; on failure the caller's
    // samples, rate and channels are untouched.
    samples.clear();
    ReadAll(vorbis, channels, samples);
    stb_vorbis_close(vorbis);
    return true;
}

std::shared_ptr<const AudioClip> VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                       std::string* error, AudioClip::Decoding decoding) {
    stb_vorbis* vorbis = Open(bytes, error);
    if (!vorbis) {
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    const std::size_t frames = LengthOf(vorbis, channels);
    if (decoding == AudioClip::Decoding::LengthOnly) {
        stb_vorbis_close(vorbis);
        return AudioClip::LengthOnly(std::move(name), rate, channels, frames);
    }
    // A clip exactly at the threshold is streamed. Nothing is decoded for it here beyond what
    // finding the length took.
    if (static_cast<double>(frames) >= AudioClip::StreamFromSeconds * rate) {
        stb_vorbis_close(vorbis);
        // The span only borrows the bytes, while the clip needs them for as long as it is played,
        // so it gets a copy of its own.
        auto encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        return AudioClip::Streamed(std::move(name), rate, channels, frames, std::move(encoded));
    }
    std::vector<float> samples;
    ReadAll(vorbis, channels, samples);
    stb_vorbis_close(vorbis);
    return std::make_shared<const AudioClip>(std::move(name), rate, channels, ToShorts(samples));
}

} // namespace Engine

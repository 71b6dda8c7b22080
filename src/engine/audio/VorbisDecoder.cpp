#include "engine/audio/VorbisDecoder.h"

#include <climits>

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

std::shared_ptr<const AudioClip> Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = "Ogg Vorbis: " + why;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<const AudioClip> VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                       std::string* error) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Fail(error, "file too large");
    }
    int status = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &status, nullptr);
    if (!vorbis) {
        return Fail(error, "cannot read stream (error " + std::to_string(status) + ")");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    if (channels <= 0 || rate <= 0) {
        stb_vorbis_close(vorbis);
        return Fail(error, "stream without channels or rate");
    }
    std::vector<float> samples;
    // Reading in blocks rather than asking for the length up front also copes with streams whose
    // last page does not carry a valid granule position.
    std::vector<float> block(4096 * static_cast<std::size_t>(channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, channels, block.data(),
                                                                    static_cast<int>(block.size()));
        if (frames <= 0) {
            break;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
    }
    stb_vorbis_close(vorbis);
    return std::make_shared<const AudioClip>(std::move(name), rate, channels, std::move(samples));
}

} // namespace Engine

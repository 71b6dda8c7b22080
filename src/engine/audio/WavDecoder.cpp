/*
 * Converts between RIFF WAVE bytes and clips of interleaved float samples. Decode walks the
 * chunks, noting the format and a view of the data, and converts only after the walk, once
 * Supported has accepted the format. ReadSample relies on that check, as it does none of its own.
 * Encode16 writes a fixed 44-byte header followed by 16-bit samples.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
// Says that the real tag stands further on in a longer format chunk.
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Little-endian: bytes 34 12 give 0x1234. The caller must make sure that at + 1 is in range.
std::uint32_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
    return Read16(b, at) | Read16(b, at + 2) << 16;
}

// Returns null so that Decode can report and leave in one statement; error may be null.
std::shared_ptr<const AudioClip> Fail(std::string* error, const char* why) {
    if (error) {
        *error = std::string("WAV: ") + why;
    }
    return nullptr;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Needs bits / 8 readable bytes at p and a format that passed Supported, since any other width
// falls into the 32-bit case.
float ReadSample(const std::uint8_t* p, const Format& f) {
    if (f.tag == FormatFloat) {
        float v;
        std::memcpy(&v, p, sizeof v);
        // NaN and infinities become silence, because clamping would let NaN through.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 gives -1 and 255 gives about 0.992.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        // The narrowing cast brings in the sign: bytes 00 80 form 0x8000, which is -32768 and so
        // -1.0.
        return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 24: {
        // The three bytes go to the top so that their sign bit becomes the integer's. FF FF FF
        // gives -256, and the exact division by 256 leaves -1.
        const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                         static_cast<std::uint32_t>(p[1]) << 16 |
                                                         static_cast<std::uint32_t>(p[2]) << 24);
        return static_cast<float>(v / 256) / 8388608.0f;
    }
    default: {
        std::int32_t v;
        const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        std::memcpy(&v, &u, sizeof v);
        // Divided as double because a float cannot hold every 32-bit integer; rounding happens
        // once, at the end.
        return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
    }
}

// Also guards the arithmetic in Decode: bits is a nonzero multiple of 8 afterwards, and a rate too
// big for int has turned negative and is refused.
bool Supported(const Format& f) {
    if (f.channels <= 0 || f.channels > 8 || f.sampleRate <= 0 || f.sampleRate > 384000) {
        return false;
    }
    if (f.tag == FormatFloat) {
        return f.bits == 32;
    }
    return f.tag == FormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
}

} // namespace

std::shared_ptr<const AudioClip> WavDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                    std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail(error, "no RIFF WAVE header");
    }
    Format format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // A chunk header takes eight bytes, so body never passes the end and the subtraction below
    // cannot wrap.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A data chunk cut short is common in files written by crashed recorders; keep what is there.
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (available < 16) {
                return Fail(error, "format chunk too short");
            }
            format.tag = static_cast<std::uint16_t>(Read16(bytes, body));
            format.channels = static_cast<int>(Read16(bytes, body + 2));
            format.sampleRate = static_cast<int>(Read32(bytes, body + 4));
            format.bits = static_cast<int>(Read16(bytes, body + 14));
            if (format.tag == FormatExtensible) {
                // The real tag fills bytes 24 and 25, hence at least 26 bytes.
                if (available < 26) {
                    return Fail(error, "extensible format chunk too short");
                }
                format.tag = static_cast<std::uint16_t>(Read16(bytes, body + 24));
            }
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // Only a view, not a copy; a later data chunk replaces an earlier one.
            data = bytes.subspan(body, available);
            haveData = true;
        }
        if (size > bytes.size() - body) {
            break;
        }
        // Chunks are padded to even length: a size of 5 moves on by 6.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) {
        return Fail(error, "no format chunk");
    }
    if (!haveData) {
        return Fail(error, "no data chunk");
    }
    // Checked after the walk, so the format chunk may also follow the data.
    if (!Supported(format)) {
        return Fail(error, "unsupported sample format");
    }
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
    // Counts samples over all channels and drops a partial last one: 7 bytes at 16 bits give 3.
    const std::size_t count = data.size() / bytesPerSample;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = ReadSample(data.data() + i * bytesPerSample, format);
    }
    return std::make_shared<const AudioClip>(std::move(name), format.sampleRate, format.channels, std::move(samples));
}

std::vector<std::uint8_t> WavDecoder::Encode16(const AudioClip& clip) {
    const auto dataSize = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataSize));
    std::size_t at = 0;
    auto put16 = [&](std::uint32_t v) {
        out[at++] = static_cast<std::uint8_t>(v);
        out[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFFu);
        put16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out[at++] = static_cast<std::uint8_t>(t[i]);
        }
    };
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    put32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(FormatPcm);
    put16(channels);
    put32(rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(rate * channels * 2);
    put16(channels * 2);
    put16(16);
    tag("data");
    put32(dataSize);
    for (const float s : clip.Samples()) {
        // The same scale as reading, so a round trip changes no sample by more than half a step.
        const long scaled = std::clamp(std::lround(s * 32768.0f), -32768L, 32767L);
        const auto v = static_cast<std::int16_t>(scaled);
        put16(static_cast<std::uint16_t>(v));
    }
    return out;
}

} // namespace Engine

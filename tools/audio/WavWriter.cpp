/*
 * Turns a float stereo buffer into a WAV file: a 44-byte header written field by field, then left
 * and right samples in turn. Integers go out lowest byte first, whatever the host's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace Brenvik::AudioTool {

namespace {

void Put32(std::ofstream& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

void Put16(std::ofstream& out, std::uint16_t value) {
    out.put(static_cast<char>(value & 0xff));
    out.put(static_cast<char>(value >> 8));
}

}  // namespace

bool WavWriter::Write(const StereoBuffer& buffer, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    // Two channels of 16 bits make four bytes a frame.
    const auto dataBytes = static_cast<std::uint32_t>(buffer.Frames() * 4);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 2);
    Put32(out, sampleRate);
    Put32(out, sampleRate * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    auto sample = [&](float value) {
        // Without the clamp a loud sample would wrap in the 16-bit cast.
        const float clamped = std::clamp(value, -1.0f, 1.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    };
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        sample(buffer.left[i]);
        sample(buffer.right[i]);
    }
    return static_cast<bool>(out);
}

}  // namespace Brenvik::AudioTool

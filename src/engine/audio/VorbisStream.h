#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

namespace Engine {

// Reads an Ogg Vorbis stream in place, a block at a time, so a long track costs its encoded
// bytes and a small ring of decoded frames instead of all of its samples. The first block of
// the clip is kept apart, so that a loop wraps round without going back to the decoder. Made on
// the main thread (opening allocates); reading does not allocate and runs on the audio thread.
class VorbisStream {
public:
    // Decoded frames held behind the newest one: enough for any block the decoder yields.
    static constexpr std::size_t RingFrames = 16384;
    static constexpr std::size_t HeadFrames = 4096;
    static constexpr std::size_t BlockFrames = 1024;

    // Null when the bytes are no Vorbis stream. frames is the clip's length in frames.
    static std::unique_ptr<VorbisStream> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                              std::size_t frames);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // The frame at index as left and right (a mono stream gives the same to both); silence past
    // the end. Cheapest when index moves forward from the last one read.
    void Read(std::size_t index, float& left, float& right);

    std::size_t Frames() const { return frames; }

private:
    VorbisStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes, stb_vorbis* decoder, std::size_t frames);
    bool DecodeBlock();
    void Restart(std::size_t index);
    bool InRing(std::size_t index) const { return index < decodedTo && index + ringCount >= decodedTo; }

    std::shared_ptr<const std::vector<std::uint8_t>> bytes; // the decoder reads them in place
    stb_vorbis* decoder = nullptr;
    int channels = 1;
    std::size_t frames = 0;
    std::vector<float> head;  // interleaved stereo, frames 0 .. headCount
    std::size_t headCount = 0;
    std::vector<float> ring;  // interleaved stereo, frame i at slot i % RingFrames
    std::size_t ringCount = 0;
    std::size_t decodedTo = 0; // the frame the decoder yields next
    std::vector<float> scratch; // one block as the decoder gives it
};

} // namespace Engine

#pragma once

#include <cstddef>
#include <vector>

namespace Brenvik::AudioTool {

constexpr int sampleRate = 44100;
constexpr double pi = 3.14159265358979323846;

// Two channels of float samples at the game's one sample rate.
struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    std::size_t Frames() const { return left.size(); }
    void Resize(std::size_t frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
    // Adds a mono sample at a pan position from -1 (left) to 1 (right), equal power.
    void AddPanned(std::size_t frame, float value, float pan);
};

}  // namespace Brenvik::AudioTool

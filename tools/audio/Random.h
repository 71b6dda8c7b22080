#pragma once

#include <cstdint>

namespace Brenvik::AudioTool {

// Seeded so a recipe renders the same file on every build.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ULL + 1) {}

    double Uniform() {
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        return double(_state >> 11) / double(1ULL << 53);
    }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    double Noise() { return Uniform() * 2.0 - 1.0; }

private:
    std::uint64_t _state;
};

}  // namespace Brenvik::AudioTool

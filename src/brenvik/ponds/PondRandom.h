#pragma once

#include <cstddef>
#include <cstdint>

namespace Brenvik {

// The generated ponds' only source of chance. Every player's pond must come out the same on
// every platform, so nothing here is left to a standard library: splitmix64, written out, and a
// bounded draw by rejection (the distributions of <random> differ between libraries).
class PondRandom {
public:
    explicit PondRandom(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next();
    // Uniform in [0, n); 0 when n is 0.
    std::size_t Below(std::size_t n);
    // Uniform in [low, high]; low when high < low.
    int Between(int low, int high);

    // A well-mixed 64-bit value from any number, for seeds made of small ones.
    static std::uint64_t Mix(std::uint64_t value);

private:
    std::uint64_t _state;
};

} // namespace Brenvik

#pragma once

#include <cstdint>

namespace Engine {

// A small generator owned by one particle system, so a seeded effect plays the same way
// every time whatever else draws random numbers (splitmix64: fast, good enough for looks).
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 0) : state(seed) {}

    void Seed(std::uint64_t seed) { state = seed; }
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    int Index(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

private:
    std::uint64_t state;
};

} // namespace Engine

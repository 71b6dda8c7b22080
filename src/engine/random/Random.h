#pragma once

#include <cstdint>

namespace Engine {

// The engine-wide random number generator. Seeded from the system on first use unless
// SetSeed was called; the same seed gives the same sequence on every platform (the mapping to
// ranges is our own, not the standard library's distributions).
class Random {
public:
    static void SetSeed(std::uint32_t seed);

    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max] (either order of bounds).
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

} // namespace Engine

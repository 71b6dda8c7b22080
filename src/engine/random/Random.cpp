/*
 * Draws numbers from one shared Mersenne Twister, created and seeded on first use. SetSeed and
 * both Range overloads reach it through Shared, so each draw advances the same sequence and the
 * order of calls matters.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace Engine {

namespace {

struct Generator {
    std::mt19937 engine;
    bool seeded = false;
};

// The one engine-wide generator.
Generator& Shared() {
    static Generator generator;
    if (!generator.seeded) {
        generator.engine.seed(std::random_device{}());
        generator.seeded = true;
    }
    return generator;
}

} // namespace

void Random::SetSeed(std::uint32_t seed) {
    Generator& generator = Shared();
    generator.engine.seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Subtracting in 64 bits keeps a span as wide as the whole int range from overflowing.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely; mt19937 yields 32 bits, span fits in them.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = 0;
    // For a span of 10 the limit is 4294967290, so the top six values are drawn again.
    do {
        draw = Shared().engine();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(Shared().engine()) / 4294967295.0;
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
    // Rounding to float can step past a bound, and the bounds may come reversed.
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace Engine

/*
 * Produces a repeatable stream of numbers: Next steps the state by a fixed amount and mixes it,
 * Below reduces that to a bound, and Between shifts the result into a range.
 */
#include "brenvik/ponds/PondRandom.h"

namespace Brenvik {

std::uint64_t PondRandom::Mix(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

std::uint64_t PondRandom::Next() {
    _state += 0x9E3779B97F4A7C15ull;
    return Mix(_state);
}

std::size_t PondRandom::Below(std::size_t n) {
    if (n == 0) {
        return 0;
    }
    const auto bound = static_cast<std::uint64_t>(n);
    // The values past the last whole multiple of n would favour the small results.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = Next();
    // With n = 6 the limit is UINT64_MAX - 3, so the top four values are drawn again.
    while (value >= limit) {
        value = Next();
    }
    return static_cast<std::size_t>(value % bound);
}

int PondRandom::Between(int low, int high) {
    if (high <= low) {
        return low;
    }
    return low + static_cast<int>(Below(static_cast<std::size_t>(high - low) + 1));
}

} // namespace Brenvik

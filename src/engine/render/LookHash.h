#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Engine {

// FNV-style over 64-bit words in four lanes, each multiply followed by a rotation so high bits
// reach low ones: enough to tell a drawing changed, and not held to one multiply's latency per
// word over the many vertices of a board.
class LookHash {
public:
    static constexpr std::uint64_t Seed = 0xcbf29ce484222325ull;

    explicit LookHash(std::uint64_t seed = Seed) : lanes{seed, seed ^ 1u, seed ^ 2u, seed ^ 3u} {}

    void AddBytes(const void* data, std::size_t bytes) {
        const auto* in = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 32 <= bytes; i += 32) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                std::uint64_t word = 0;
                std::memcpy(&word, in + i + lane * 8, 8);
                Mix(lane, word);
            }
        }
        for (; i + 4 <= bytes; i += 4) {
            std::uint32_t word = 0;
            std::memcpy(&word, in + i, 4);
            Mix(0, word);
        }
        // A tail shorter than a word still counts: a float is never cut, but a flag may be.
        for (; i < bytes; ++i) {
            Mix(1, in[i]);
        }
    }
    void AddWord(std::size_t position, std::uint64_t word) { Mix(position % 4, word); }
    template <typename T>
    void Add(const T& value) {
        AddBytes(&value, sizeof value);
    }

    std::uint64_t Value() const {
        std::uint64_t hash = Seed;
        for (const std::uint64_t lane : lanes) {
            hash = std::rotl((hash ^ lane) * Prime, 29);
        }
        return hash;
    }

private:
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
    void Mix(std::size_t lane, std::uint64_t word) { lanes[lane] = std::rotl((lanes[lane] ^ word) * Prime, 29); }

    std::uint64_t lanes[4];
};

} // namespace Engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Brenvik {

// A puzzle code's bits, most significant first, written in whole and read back in turn. The
// reads return nothing once the bits run out, so a code cut short is refused rather than read
// past its end.
class CodeBits {
public:
    static constexpr int bitsPerLetter = 5;

    CodeBits() = default;
    // The bits of letter values (each below 2^bitsPerLetter), to be read from the first.
    static CodeBits FromLetters(const std::vector<std::uint8_t>& letters);

    // The lowest `count` bits of `value`, count at most 32.
    void Put(std::uint32_t value, int count);
    // Exponential-Golomb: small values in few bits, any value below 2^31 in at most 61.
    void PutGamma(std::uint32_t value);
    // A value below `bound` in the fewest whole bits that tell every such value apart
    // (truncated binary): nothing at all when the bound is 1.
    void PutBelow(std::uint32_t value, std::uint32_t bound);

    std::optional<std::uint32_t> Take(int count);
    // Refuses a value of more than `maxBits` bits instead of reading a run of zeros on and on.
    std::optional<std::uint32_t> TakeGamma(int maxBits);
    std::optional<std::uint32_t> TakeBelow(std::uint32_t bound);

    std::size_t Left() const { return _bits.size() - _read; }
    bool RestIsZero() const;

    // The bits as letter values, the last letter filled up with zeros.
    std::vector<std::uint8_t> Letters() const;

private:
    std::vector<bool> _bits;
    std::size_t _read = 0;
};

} // namespace Brenvik

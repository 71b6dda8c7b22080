/*
 * Packs unsigned numbers into a row of bits and gets them back, at a fixed width, as a gamma code
 * or as truncated binary. Writing appends at the end while reading moves its own position on from
 * the first bit. Values carry no marks of their kind, so they must be taken in the order they were
 * put, each with its matching read and the same width or bound.
 */
#include "brenvik/levelio/CodeBits.h"

namespace Brenvik {

namespace {

int BitLength(std::uint32_t value) {
    int length = 0;
    for (; value != 0; value >>= 1) {
        ++length;
    }
    return length;
}

} // namespace

CodeBits CodeBits::FromLetters(const std::vector<std::uint8_t>& letters) {
    CodeBits bits;
    for (const std::uint8_t letter : letters) {
        bits.Put(letter, bitsPerLetter);
    }
    return bits;
}

void CodeBits::Put(std::uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
        _bits.push_back(((value >> bit) & 1u) != 0);
    }
}

// One is added because the code needs a leading 1, which 0 lacks. 4 becomes 5, binary 101, and
// goes out as 00101: the zeros tell how many bits follow the 1.
void CodeBits::PutGamma(std::uint32_t value) {
    const std::uint32_t shifted = value + 1;
    const int length = BitLength(shifted);
    Put(0, length - 1);
    Put(shifted, length);
}

void CodeBits::PutBelow(std::uint32_t value, std::uint32_t bound) {
    if (bound <= 1) {
        return;
    }
    const int length = BitLength(bound - 1);
    // For bound 5, length is 3 and shortOnes 3: 0 to 2 take two bits (00, 01, 10), while 3 and 4
    // become 6 and 7 (110, 111), whose first two bits no short value uses.
    const std::uint32_t shortOnes = (std::uint32_t{1} << length) - bound;
    if (value < shortOnes) {
        Put(value, length - 1);
    } else {
        Put(value + shortOnes, length);
    }
}

std::optional<std::uint32_t> CodeBits::Take(int count) {
    // Tested before any bit is read, so a refused Take leaves the position where it was.
    if (Left() < static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 1) | (_bits[_read++] ? 1u : 0u);
    }
    return value;
}

std::optional<std::uint32_t> CodeBits::TakeGamma(int maxBits) {
    int zeros = 0;
    while (true) {
        const auto bit = Take(1);
        if (!bit) {
            return std::nullopt;
        }
        if (*bit == 1) {
            break;
        }
        // With maxBits 3 the third zero refuses, so 6 (00111) is the largest value read.
        if (++zeros >= maxBits) {
            return std::nullopt;
        }
    }
    const auto rest = Take(zeros);
    if (!rest) {
        return std::nullopt;
    }
    return ((std::uint32_t{1} << zeros) | *rest) - 1;
}

std::optional<std::uint32_t> CodeBits::TakeBelow(std::uint32_t bound) {
    if (bound <= 1) {
        return bound == 1 ? std::optional<std::uint32_t>(0) : std::nullopt;
    }
    const int length = BitLength(bound - 1);
    const std::uint32_t shortOnes = (std::uint32_t{1} << length) - bound;
    const auto high = Take(length - 1);
    if (!high) {
        return std::nullopt;
    }
    if (*high < shortOnes) {
        return high;
    }
    const auto low = Take(1);
    if (!low) {
        return std::nullopt;
    }
    return ((*high << 1) | *low) - shortOnes;
}

bool CodeBits::RestIsZero() const {
    for (std::size_t i = _read; i < _bits.size(); ++i) {
        if (_bits[i]) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> CodeBits::Letters() const {
    std::vector<std::uint8_t> letters;
    for (std::size_t at = 0; at < _bits.size(); at += bitsPerLetter) {
        std::uint8_t letter = 0;
        for (std::size_t i = at; i < at + bitsPerLetter; ++i) {
            letter = static_cast<std::uint8_t>((letter << 1) | (i < _bits.size() && _bits[i] ? 1 : 0));
        }
        letters.push_back(letter);
    }
    return letters;
}

} // namespace Brenvik

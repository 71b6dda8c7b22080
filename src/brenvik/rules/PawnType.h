#pragma once

#include <cstdint>

namespace Brenvik {

enum class PawnType : std::int32_t {
    Normal = 0,
    Dragonfly = 1,
    Enemy = 2,
    Lock = 3,
    Link = 4,
    Chain = 5,
    Nest = 6,
};

constexpr std::int32_t pawnTypeCount = 7;

constexpr bool IsValidPawnType(std::int32_t value) { return value >= 0 && value < pawnTypeCount; }

// How the rules read the kind of a pawn map's value. The default suits maps that hold the type
// itself; a map of richer pawns provides its own PawnTraits.
template <class Value>
struct PawnTraits {
    static PawnType TypeOf(const Value& value) { return static_cast<PawnType>(value); }
};

} // namespace Brenvik

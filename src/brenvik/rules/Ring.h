#pragma once

#include "brenvik/rules/GridCoord.h"

#include <array>
#include <cstddef>

namespace Brenvik {

template <class V>
struct RingEntry {
    GridCoord coord;
    const V* pawn = nullptr;
};

// The pawns around one tile in direction-table order, without the missing ones. Fixed
// capacity: the solver gathers millions of these.
template <class V>
class Ring {
public:
    void Add(GridCoord coord, const V* pawn) { _entries[_count++] = {coord, pawn}; }
    std::size_t Size() const { return _count; }
    const RingEntry<V>& operator[](std::size_t i) const { return _entries[i]; }
    const RingEntry<V>* begin() const { return _entries.data(); }
    const RingEntry<V>* end() const { return _entries.data() + _count; }

private:
    std::array<RingEntry<V>, 6> _entries{};
    std::size_t _count = 0;
};

} // namespace Brenvik

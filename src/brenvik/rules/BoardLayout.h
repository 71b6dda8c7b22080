#pragma once

#include "brenvik/rules/GridCoord.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Brenvik {

// The fixed tiles of one level in table order, with a dense lookup from coordinate to index.
class BoardLayout {
public:
    // The most cells the dense lookup spans; a layout spread wider looks tiles up by hash. The
    // game's boards span a few dozen cells, the level tool's largest a few thousand; the limit
    // only keeps a record nobody range-checked from taking gigabytes.
    static constexpr std::int64_t maxDenseCells = 1 << 16;

    explicit BoardLayout(const std::vector<GridCoord>& tiles);

    int IndexOf(GridCoord c) const {
        if (!_sparse.empty()) {
            const auto found = _sparse.find(c);
            return found == _sparse.end() ? -1 : found->second;
        }
        // In 64 bits, so a coordinate at either end of the 32-bit range cannot overflow.
        const std::int64_t x = std::int64_t{c.x} - _minX;
        const std::int64_t y = std::int64_t{c.y} - _minY;
        if (x < 0 || y < 0 || x >= _width || y >= _height) {
            return -1;
        }
        return _lookup[static_cast<std::size_t>(y * _width + x)];
    }

    const std::vector<GridCoord>& Tiles() const { return _tiles; }
    // The tiles with a full ring: only these can be the centre of a move that changes
    // anything (an edge Link moves exactly what any other Link would).
    const std::vector<GridCoord>& Centres() const { return _centres; }
    std::size_t Size() const { return _tiles.size(); }

private:
    std::vector<GridCoord> _tiles;
    std::vector<GridCoord> _centres;
    std::vector<int> _lookup;
    std::unordered_map<GridCoord, int> _sparse;
    std::int64_t _minX = 0;
    std::int64_t _minY = 0;
    std::int64_t _width = 0;
    std::int64_t _height = 0;
};

} // namespace Brenvik

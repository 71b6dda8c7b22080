#pragma once

#include "brenvik/rules/GridCoord.h"

#include <cstddef>
#include <vector>

namespace Brenvik {

// The fixed tiles of one level in table order, with a dense lookup from coordinate to index.
class BoardLayout {
public:
    explicit BoardLayout(const std::vector<GridCoord>& tiles);

    int IndexOf(GridCoord c) const {
        const int x = c.x - _minX;
        const int y = c.y - _minY;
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
    int _minX = 0;
    int _minY = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace Brenvik

/*
 * Builds the coordinate lookup once, in the constructor: bounds first, then a dense table or a
 * hash map, then the centres. IndexOf picks its path by whether the hash map is empty, so just one
 * of the two is filled.
 */
#include "brenvik/rules/BoardLayout.h"

#include "brenvik/rules/RotationHelper.h"

#include <algorithm>

namespace Brenvik {

BoardLayout::BoardLayout(const std::vector<GridCoord>& tiles) : _tiles(tiles) {
    if (tiles.empty()) {
        // Width and height stay 0, so IndexOf answers -1 for every coordinate.
        return;
    }
    std::int64_t maxX = tiles.front().x;
    std::int64_t maxY = tiles.front().y;
    _minX = maxX;
    _minY = maxY;
    for (const GridCoord c : tiles) {
        _minX = std::min<std::int64_t>(_minX, c.x);
        _minY = std::min<std::int64_t>(_minY, c.y);
        maxX = std::max<std::int64_t>(maxX, c.x);
        maxY = std::max<std::int64_t>(maxY, c.y);
    }
    // Each side is at most 2^32, and the area is only taken once both are within the limit.
    const std::int64_t width = maxX - _minX + 1;
    const std::int64_t height = maxY - _minY + 1;
    // Two tiles at (0, 0) and (300, 300) span 301 * 301 = 90601 cells, over 65536, and go to the
    // hash map.
    if (width > maxDenseCells || height > maxDenseCells || width * height > maxDenseCells) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            _sparse.insert_or_assign(tiles[i], static_cast<int>(i));
        }
    } else {
        _width = width;
        _height = height;
        _lookup.assign(static_cast<std::size_t>(_width * _height), -1);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Row by row: with minimum (-1, -1) and width 3, tile (1, 0) lands in cell 1 * 3 + 2 =
            // 5. A repeated coordinate keeps its last index, as in the hash map.
            _lookup[static_cast<std::size_t>((tiles[i].y - _minY) * _width + (tiles[i].x - _minX))] = static_cast<int>(i);
        }
    }
    // Must follow the filling above, because IndexOf reads those tables.
    for (const GridCoord c : tiles) {
        const bool full = std::all_of(RotationHelper::neighbourDirections.begin(), RotationHelper::neighbourDirections.end(),
                                      [&](GridCoord d) { return IndexOf(c + d) >= 0; });
        if (full) {
            _centres.push_back(c);
        }
    }
}

} // namespace Brenvik

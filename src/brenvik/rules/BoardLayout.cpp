/*
 * Gives each tile a fixed index and finds it again through a dense table over the tiles' bounding
 * box. The constructor measures the box, fills the table and then picks the centres. That last
 * step asks IndexOf, so it needs the finished table.
 */
#include "brenvik/rules/BoardLayout.h"

#include "brenvik/rules/RotationHelper.h"

#include <algorithm>

namespace Brenvik {

BoardLayout::BoardLayout(const std::vector<GridCoord>& tiles) : _tiles(tiles) {
    if (tiles.empty()) {
        return;
    }
    int maxX = tiles.front().x;
    int maxY = tiles.front().y;
    _minX = maxX;
    _minY = maxY;
    for (const GridCoord c : tiles) {
        _minX = std::min(_minX, c.x);
        _minY = std::min(_minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    _width = maxX - _minX + 1;
    _height = maxY - _minY + 1;
    _lookup.assign(static_cast<std::size_t>(_width * _height), -1);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // With _minX = -1, _minY = 0 and _width = 4, tile (2, 1) goes to cell 1 * 4 + 3 = 7; cells
        // no tile claims keep -1.
        _lookup[static_cast<std::size_t>((tiles[i].y - _minY) * _width + (tiles[i].x - _minX))] = static_cast<int>(i);
    }
    for (const GridCoord c : tiles) {
        const bool full = std::all_of(RotationHelper::neighbourDirections.begin(), RotationHelper::neighbourDirections.end(),
                                      [&](GridCoord d) { return IndexOf(c + d) >= 0; });
        if (full) {
            _centres.push_back(c);
        }
    }
}

} // namespace Brenvik

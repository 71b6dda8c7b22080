/*
 * Lists a hexagon's tiles by trimming two corners off a square of coordinates.
 */
#include "brenvik/rules/HexBoard.h"

#include <cstdlib>

namespace Brenvik {

std::vector<GridCoord> HexBoard::Tiles(int radius) {
    std::vector<GridCoord> tiles;
    for (int x = -radius; x <= radius; ++x) {
        for (int y = -radius; y <= radius; ++y) {
            // Radius 1 drops (-1, -1) and (1, 1) from nine pairs, leaving seven.
            if (std::abs(x + y) <= radius) {
                tiles.push_back({x, y});
            }
        }
    }
    return tiles;
}

} // namespace Brenvik

#pragma once

#include "brenvik/rules/GridCoord.h"

#include <vector>

namespace Brenvik {

// The tiles of a regular hexagon around (0, 0), the board that tests, benches and the level tool
// build again and again. Column by column from the lowest x, each from the lowest y, so callers
// that hand out kinds in turn see a fixed order.
class HexBoard {
public:
    static std::vector<GridCoord> Tiles(int radius);
};

} // namespace Brenvik

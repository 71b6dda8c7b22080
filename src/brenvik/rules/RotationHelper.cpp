#include "brenvik/rules/RotationHelper.h"

namespace Brenvik {

std::vector<GridCoord> RotationHelper::GatherNeighbours(const std::vector<GridCoord>& coords, GridCoord centre) {
    std::vector<GridCoord> found;
    for (const GridCoord d : neighbourDirections) {
        if (ContainsCoord(coords, centre + d)) {
            found.push_back(centre + d);
        }
    }
    return found;
}

GridCoord RotationHelper::CalculateRotation(GridCoord hex, GridCoord rotationPoint, bool clockwise) {
    const GridCoord offset = hex - rotationPoint;
    if (clockwise) {
        return rotationPoint + GridCoord{offset.x + offset.y, -offset.x};
    }
    return rotationPoint + GridCoord{-offset.y, offset.x + offset.y};
}

} // namespace Brenvik

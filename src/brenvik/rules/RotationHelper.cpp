/*
 * Does the coordinate arithmetic behind a move: which pivots border a tile, where one turn takes
 * it, and which single pivot a pawn swings about.
 */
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

// Clockwise goes one place forward in the direction table: offset (1, 0) becomes (1, -1). The
// other way it becomes (0, 1).
GridCoord RotationHelper::CalculateRotation(GridCoord hex, GridCoord rotationPoint, bool clockwise) {
    const GridCoord offset = hex - rotationPoint;
    if (clockwise) {
        return rotationPoint + GridCoord{offset.x + offset.y, -offset.x};
    }
    return rotationPoint + GridCoord{-offset.y, offset.x + offset.y};
}

std::optional<GridCoord> RotationHelper::PivotFor(const std::vector<GridCoord>& rotators, GridCoord source,
                                                  GridCoord destination) {
    if (rotators.size() == 1) {
        return rotators.front();
    }
    const auto to = GatherNeighbours(rotators, destination);
    const auto from = GatherNeighbours(rotators, source);
    // Exactly one pivot must touch the destination; the source may touch none, but two leave the
    // swing ambiguous.
    if (to.size() != 1 || from.size() > 1) {
        return std::nullopt;
    }
    return to.front();
}

} // namespace Brenvik

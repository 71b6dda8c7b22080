#pragma once

#include "brenvik/rules/CubeCoord.h"
#include "brenvik/rules/Float3.h"
#include "brenvik/rules/GridCoord.h"

namespace Brenvik {

// Pointy-topped hexagons in the plane y = 0. Every step is single precision and in a fixed
// order, so a point on a border always lands on the same tile on every platform.
class HexGeometry {
public:
    static constexpr float tileSize = 0.995f;
    // One move turns a ring by a sixth.
    static constexpr float turnDegrees = 60.0f;

    static Float3 GridToWorld(GridCoord gridPosition);
    // Only x and y of the cube are read.
    static Float3 GridToWorld(CubeCoord gridPosition);
    static GridCoord WorldToGrid(Float3 worldPosition);
    // Nearest integer, halves to the even neighbour.
    static float RoundHalfToEven(float value);
};

} // namespace Brenvik

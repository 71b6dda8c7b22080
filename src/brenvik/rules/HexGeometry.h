#pragma once

#include "brenvik/rules/CubeCoord.h"
#include "brenvik/rules/Float3.h"
#include "brenvik/rules/GridCoord.h"

#include <cstdint>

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
    // Steps from tile to tile, in 64 bits: two coordinates at opposite ends of the 32-bit range
    // are 2^33 tiles apart.
    static std::int64_t Distance(GridCoord a, GridCoord b);
    // Nearest integer, halves to the even neighbour.
    static float RoundHalfToEven(float value);
};

} // namespace Brenvik

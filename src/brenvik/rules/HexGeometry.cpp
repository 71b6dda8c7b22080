/*
 * Maps tiles to world points and back, and counts steps between tiles. WorldToGrid undoes
 * GridToWorld's scaling, then rounds the fractional result to a whole tile in cube form.
 */
#include "brenvik/rules/HexGeometry.h"

#include <cmath>
#include <cstdlib>

namespace Brenvik {

Float3 HexGeometry::GridToWorld(GridCoord gridPosition) {
    const float x = static_cast<float>(gridPosition.x);
    const float y = static_cast<float>(gridPosition.y);
    const float worldX = (x * 1.7320508f + y * 0.8660254f) * tileSize;
    const float worldZ = (y * 1.5f) * tileSize;
    return {worldX, 0.0f, worldZ};
}

Float3 HexGeometry::GridToWorld(CubeCoord gridPosition) { return GridToWorld(GridCoord{gridPosition.x, gridPosition.y}); }

float HexGeometry::RoundHalfToEven(float value) {
    const float floorValue = std::floor(value);
    const float fraction = value - floorValue;
    if (fraction < 0.5f) {
        return floorValue;
    }
    if (fraction > 0.5f) {
        return floorValue + 1.0f;
    }
    // 2.5 has the even floor 2 and stays there; 3.5 goes up to 4.
    return std::fmod(floorValue, 2.0f) == 0.0f ? floorValue : floorValue + 1.0f;
}

GridCoord HexGeometry::WorldToGrid(Float3 worldPosition) {
    const float q = (worldPosition.x * 0.57735026f + worldPosition.z * (-0.33333334f)) / tileSize;
    const float r = (worldPosition.z * 0.6666667f) / tileSize;
    const float s = -q - r;
    float rq = RoundHalfToEven(q);
    float rr = RoundHalfToEven(r);
    const float rs = RoundHalfToEven(s);
    const float dq = std::fabs(rq - q);
    const float dr = std::fabs(rr - r);
    const float ds = std::fabs(rs - s);
    // Rounding each part alone can break q + r + s = 0, so the part with the largest error is
    // rebuilt from the other two. For (0.3, 0.4, -0.7) the rounded parts are (0, 0, -1); r is
    // furthest off and becomes 1, giving tile (0, 1). When s is worst nothing changes, as it is
    // not returned.
    if (dq > dr && dq > ds) {
        rq = -rr - rs;
    } else if (dr > ds) {
        rr = -rq - rs;
    }
    return {static_cast<std::int32_t>(rq), static_cast<std::int32_t>(rr)};
}

std::int64_t HexGeometry::Distance(GridCoord a, GridCoord b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    // The sum is always even, so halving is exact: from (0, 0) to (2, -1) it is (2 + 1 + 1) / 2 =
    // 2.
    return (std::abs(dx) + std::abs(dy) + std::abs(dx + dy)) / 2;
}

} // namespace Brenvik

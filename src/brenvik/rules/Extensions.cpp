/*
 * Converts between axial and cube coordinates, where z is derived and can be dropped without loss,
 * and measures signed angles from the dot and cross products.
 */
#include "brenvik/rules/Extensions.h"

#include <algorithm>
#include <cmath>

namespace Brenvik {

// z wraps at the ends of the 32-bit range, as GridCoord's steps do, rather than overflowing.
CubeCoord Extensions::AxialToCube(GridCoord axial) {
    return {axial.x, axial.y, static_cast<std::int32_t>(-(std::int64_t{axial.x} + axial.y))};
}

GridCoord Extensions::CubeToAxial(CubeCoord cube) { return {cube.x, cube.y}; }

float Extensions::SignedAngleTo(Float3 from, Float3 to, Float3 normal) {
    const float fromSqr = from.x * from.x + from.y * from.y + from.z * from.z;
    const float toSqr = to.x * to.x + to.y * to.y + to.z * to.z;
    const float d = std::sqrt(fromSqr * toSqr);
    float unsignedAngle = 0.0f;
    // A vector of no length has no direction, so the angle stays 0 instead of dividing by zero.
    if (!(d < 1e-15f)) {
        const float dot = from.x * to.x + from.y * to.y + from.z * to.z;
        // Rounding can push the quotient just past 1, where acos gives NaN.
        unsignedAngle = std::acos(std::clamp(dot / d, -1.0f, 1.0f)) * 57.29578f;
    }
    const Float3 cross{from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z,
                       from.x * to.y - from.y * to.x};
    const float side = normal.x * cross.x + normal.y * cross.y + normal.z * cross.z;
    // From +z to +x about +y the cross product is (0, 1, 0), so the result is +90. Exactly
    // opposite vectors have a zero cross product and give +180.
    return side >= 0.0f ? unsignedAngle : -unsignedAngle;
}

} // namespace Brenvik

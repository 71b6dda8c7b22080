#pragma once

#include "brenvik/rules/CubeCoord.h"
#include "brenvik/rules/Float3.h"
#include "brenvik/rules/GridCoord.h"

namespace Brenvik {

class Extensions {
public:
    static CubeCoord AxialToCube(GridCoord axial);
    static GridCoord CubeToAxial(CubeCoord cube);
    // Degrees in [-180, 180]; positive when the turn from `from` to `to` is clockwise about
    // `normal` in the left-handed world (clockwise seen from above for the up axis).
    static float SignedAngleTo(Float3 from, Float3 to, Float3 normal);
};

} // namespace Brenvik

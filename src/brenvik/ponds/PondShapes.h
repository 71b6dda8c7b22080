#pragma once

#include "brenvik/rules/GridCoord.h"

#include <string>
#include <vector>

namespace Brenvik {

// The board outlines generated levels are laid on, by name: "hex:R", "rect:W:H" (rows of W,
// shifted to look rectangular), "para:W:H", "tri:N". The tile order is part of a generated
// level (pawns keep it), so it never changes for a name.
class PondShapes {
public:
    // Empty on a malformed name.
    static std::vector<GridCoord> Shape(const std::string& name);
    static int HexDistance(GridCoord a, GridCoord b);
};

} // namespace Brenvik

#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/PawnType.h"

namespace Brenvik {

// One tile of a level and the pawn that starts on it.
struct PawnData {
    GridCoord GridPosition;
    PawnType Type = PawnType::Normal;

    bool operator==(const PawnData&) const = default;
};

} // namespace Brenvik

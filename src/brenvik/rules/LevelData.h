#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/PawnData.h"

#include <cstdint>
#include <vector>

namespace Brenvik {

// One puzzle level as stored in its level text; Pawns keeps file order, which later decides
// tie-breaks on the board.
struct LevelData {
    std::int32_t LevelId = 0;
    std::int32_t MaxMoves = 0;
    GridCoord Finish;
    std::vector<PawnData> Pawns;

    bool operator==(const LevelData&) const = default;
};

} // namespace Brenvik

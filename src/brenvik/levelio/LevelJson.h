#pragma once

#include "brenvik/rules/LevelData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brenvik {

struct LevelReadResult {
    std::optional<LevelData> level;
    std::string error; // names the level and the fault when `level` is empty
};

// Level texts: one JSON object with LevelId, MaxMoves, Finish and Pawns; a GridCoord is
// {"x":..,"y":..} and a PawnType its integer. A text that does not parse or that no board could
// be built from is refused with a reason, never thrown.
class LevelJson {
public:
    // `name` is how the error names the level (a file name, or "level 7").
    static LevelReadResult Read(std::string_view text, std::string_view name);
    static std::string Write(const LevelData& level);
};

} // namespace Brenvik

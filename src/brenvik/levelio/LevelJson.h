#pragma once

#include "brenvik/rules/LevelData.h"

#include <cstddef>
#include <cstdint>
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
    // The largest board the game takes: a hexagon of radius 4, nine tiles across, which on a
    // phone held upright leaves a tile about the smallest size a finger still hits. The game,
    // this reader and brenvik-levels all refuse more, with the same message.
    static constexpr std::size_t maxTiles = 61;
    // A level of maxTiles is under 4 KiB; a text far larger is not a level.
    static constexpr std::size_t maxTextBytes = 64 * 1024;

    // The refusal of a level text of that many bytes, or nothing when it is within the limit.
    static std::optional<std::string> RefuseSize(std::uintmax_t bytes, std::string_view name);

    // `name` is how the error names the level (a file name, or "level 7").
    static LevelReadResult Read(std::string_view text, std::string_view name);
    static std::string Write(const LevelData& level);
};

} // namespace Brenvik

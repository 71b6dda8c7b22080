#pragma once

#include "brenvik/rules/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // That hexagon is also the widest board: nine tiles along either axis, x and y each
    // spanning at most 8 from their least to their greatest. A thin board of few tiles is no
    // more legible stretched further, and every size taken from a board stays small.
    static constexpr std::int32_t maxSpan = 8;
    // How far from the origin a tile may lie along either axis: far beyond any board drawn
    // around it, and where world positions in single precision still place a pointer on the
    // right tile to a thousandth of a tile.
    static constexpr std::int32_t maxCoordinate = 1000;
    // A level of maxTiles is under 4 KiB; a text far larger is not a level.
    static constexpr std::size_t maxTextBytes = 64 * 1024;

    // The refusal of a level text of that many bytes, or nothing when it is within the limit.
    static std::optional<std::string> RefuseSize(std::uintmax_t bytes, std::string_view name);

    // Why these tiles are not a board the game shows: a position beyond maxCoordinate, or a
    // span beyond maxSpan. Nothing when they are within both.
    static std::optional<std::string> RefuseSpread(const std::vector<PawnData>& pawns);

    // `name` is how the error names the level (a file name, or "level 7").
    static LevelReadResult Read(std::string_view text, std::string_view name);
    static std::string Write(const LevelData& level);
};

} // namespace Brenvik

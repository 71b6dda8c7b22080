#pragma once

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/LevelData.h"

#include <string>
#include <string_view>

namespace Brenvik {

// A whole level as a short text a player can type or paste: its shape, pawns, finish and
// fewest moves (MaxMoves), with a version and a check character, in letters safe in a URL.
class PuzzleCode {
public:
    static std::string Encode(const LevelData& level);
    // A damaged or foreign code is refused with a reason in `error`, never thrown. The level
    // decoded has LevelId 0.
    static LevelReadResult Decode(std::string_view code);
};

} // namespace Brenvik

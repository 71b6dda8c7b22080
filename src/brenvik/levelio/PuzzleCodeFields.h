#pragma once

#include "brenvik/levelio/CodeBits.h"
#include "brenvik/rules/LevelData.h"

#include <optional>
#include <string>

namespace Brenvik {

// A level's fields inside a puzzle code, between the version letter and the check letter:
//   the spans along x and y (7 bits: x * 9 + y), the middle of the box around the tiles (x,
//   then y, each zigzag and exponential-Golomb), a bit per cell of the box row by row (y, then
//   x, rising) for whether it holds a tile, a bit for whether the listing of the pawns follows,
//   each tile's kind (a prefix code, a plain pad in one bit), the finish as the index of its
//   tile, the fewest moves (a 0 and 5 bits, or a 1 and 32), and the listing when it is carried
//   (each pawn's place among those left, in rows).
// Only one way to write a level reads, so a code read gives back the same letters.
class PuzzleCodeFields {
public:
    // The level must be one LevelJson::Read accepts.
    static void Write(const LevelData& level, CodeBits& bits);
    // The level, or nothing with `fault` saying what broke. The level may still be over the
    // coordinate range or fail BoardRules::Validate; the caller checks it as a level text.
    static std::optional<LevelData> Read(CodeBits& bits, std::string& fault);
};

} // namespace Brenvik

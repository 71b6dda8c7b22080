#include "brenvik/levelio/PuzzleCode.h"

namespace Brenvik {

std::string PuzzleCode::Encode(const LevelData&) { return {}; }

LevelReadResult PuzzleCode::Decode(std::string_view) { return {std::nullopt, "Puzzle codes are not read yet"}; }

} // namespace Brenvik

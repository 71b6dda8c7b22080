#pragma once

#include "brenvik/rules/LevelData.h"

#include <optional>
#include <string>

namespace Brenvik {

// Shapes whose moves the rotation rules refuse rather than settle: a pad pinched between
// Chain pawns on sides that do not touch (a pocket in a chain group), and a pad in the rings of
// two Link pawns. Levels keep clear of them so every move reads clearly: the game refuses
// them, and brenvik-levels fails them.
class LevelShapes {
public:
    static std::optional<std::string> FindUnsettledShape(const LevelData& level);
};

} // namespace Brenvik

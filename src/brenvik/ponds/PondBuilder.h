#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/OrderedMap.h"
#include "brenvik/rules/PawnType.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Brenvik {

// What one generated board carries besides plain pads and the dragonfly.
struct PondPieces {
    int enemies = 0;
    int locks = 0;
    int links = 0;
    int chainGroups = 0;
    int chainSize = 2;
    int nests = 0;
};

// Lays the pieces on a shape's free pads at random: the dragonfly first, then the chain groups
// (each grown from a pad through its neighbours), links, locks, nests and enemies. The chance
// comes from `pick` (a value below its argument), so the level tool and the game's ponds share
// the layout while each keeps its own source of numbers.
class PondBuilder {
public:
    using Pick = std::function<std::size_t(std::size_t)>;

    PondBuilder(const std::vector<GridCoord>& shape, const PondPieces& pieces, Pick pick);

    // Pawns in shape order; the finish is some pad other than the dragonfly's, for the caller
    // to choose. None when the pieces do not fit.
    std::optional<LevelData> Build();
    GridCoord Dragonfly() const { return _dragonfly; }

private:
    std::vector<GridCoord> Free() const;
    std::optional<GridCoord> PlaceOn(PawnType type);
    bool Place(PawnType type, int count);
    bool GrowChain();

    PondPieces _pieces;
    Pick _pick;
    OrderedMap<GridCoord, PawnType> _types;
    GridCoord _dragonfly;
};

} // namespace Brenvik

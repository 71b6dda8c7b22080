/*
 * Scans a level's starting pawns and returns a sentence naming the pads of the first refused
 * shape, or nothing when there is none. Pawn by pawn, non-Chain pads get the pocket test, then a
 * Link claims its neighbours in a shared map, where a second claim reveals overlapping rings.
 */
#include "brenvik/rules/LevelShapes.h"

#include "brenvik/rules/BoardRules.h"
#include "brenvik/rules/RotationHelper.h"

#include <array>
#include <unordered_map>

namespace Brenvik {

namespace {

std::string PadCoordText(GridCoord c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// True when the Chain pawns around `k` do not form one unbroken arc of its ring.
bool IsPinched(const OrderedMap<GridCoord, PawnType>& pawns, GridCoord k) {
    std::array<bool, 6> chain{};
    int count = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const PawnType* pawn = pawns.Find(k + RotationHelper::neighbourDirections[i]);
        chain[i] = pawn != nullptr && *pawn == PawnType::Chain;
        count += chain[i] ? 1 : 0;
    }
    // A full ring has no gap for an arc to begin after, so the count below would come to 0 and let
    // it pass.
    if (count == 6) {
        return true;
    }
    int arcs = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        // An arc begins where a Chain follows a non-Chain, index 0 looking back to 5: chains at 5,
        // 0 and 2 make two arcs.
        arcs += (chain[i] && !chain[(i + 5) % 6]) ? 1 : 0;
    }
    return arcs > 1;
}

} // namespace

std::optional<std::string> LevelShapes::FindUnsettledShape(const LevelData& level) {
    const auto pawns = BoardRules::StartingPawns(level);
    std::unordered_map<GridCoord, GridCoord> ringOwner;
    for (const auto& [coord, type] : pawns) {
        if (type != PawnType::Chain && IsPinched(pawns, coord)) {
            return "the pad at " + PadCoordText(coord) + " sits in a pocket of chained pads";
        }
        if (type != PawnType::Link) {
            continue;
        }
        for (const auto& entry : RotationHelper::GatherNeighbours(pawns, coord)) {
            // A failed emplace keeps the first link as owner, so the text can name both.
            const auto [owner, added] = ringOwner.emplace(entry.coord, coord);
            if (!added) {
                return "the pad at " + PadCoordText(entry.coord) + " is in the rings of the links at " +
                       PadCoordText(owner->second) + " and " + PadCoordText(coord);
            }
        }
    }
    return std::nullopt;
}

} // namespace Brenvik

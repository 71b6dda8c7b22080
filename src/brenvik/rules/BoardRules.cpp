/*
 * Checks a level record and turns it into the pawn map a game starts from. Validate returns the
 * first problem it meets as text, and StartingPawns builds the map without repeating those checks.
 * Both rest on one rule: a level without a dragonfly gets one at (0, 0).
 */
#include "brenvik/rules/BoardRules.h"

#include <unordered_set>

namespace Brenvik {

namespace {

std::string CoordText(GridCoord c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

} // namespace

std::optional<std::string> BoardRules::Validate(const LevelData& level) {
    if (level.Pawns.empty()) {
        return "the level has no tiles";
    }
    std::unordered_set<GridCoord> seen;
    bool hasDragonfly = false;
    for (const PawnData& pawn : level.Pawns) {
        // The enum has a fixed integer base and can hold a number outside its names, so the raw
        // value is checked.
        const auto type = static_cast<std::int32_t>(pawn.Type);
        if (!IsValidPawnType(type)) {
            return "unknown pawn type " + std::to_string(type) + " at " + CoordText(pawn.GridPosition);
        }
        if (!seen.insert(pawn.GridPosition).second) {
            return "position " + CoordText(pawn.GridPosition) + " is listed twice";
        }
        hasDragonfly = hasDragonfly || pawn.Type == PawnType::Dragonfly;
    }
    if (seen.count(level.Finish) == 0) {
        return "the finish " + CoordText(level.Finish) + " is not on the board";
    }
    if (!hasDragonfly && seen.count(GridCoord{0, 0}) == 0) {
        return "there is no dragonfly and no tile at (0, 0) to place one";
    }
    return std::nullopt;
}

OrderedMap<GridCoord, PawnType> BoardRules::StartingPawns(const LevelData& level) {
    OrderedMap<GridCoord, PawnType> pawns;
    bool hasDragonfly = false;
    for (const PawnData& pawn : level.Pawns) {
        pawns.Set(pawn.GridPosition, pawn.Type);
        hasDragonfly = hasDragonfly || pawn.Type == PawnType::Dragonfly;
    }
    // Set replaces the value in place, so the new dragonfly keeps the table position of the pawn
    // it displaces and the tie-break order does not shift.
    if (!hasDragonfly && pawns.Contains(GridCoord{0, 0})) {
        pawns.Set(GridCoord{0, 0}, PawnType::Dragonfly);
    }
    return pawns;
}

} // namespace Brenvik

/*
 * Scatters a level's pieces over a shape by retyping plain pads in one shared map. Each piece
 * draws only from pads still Normal, so none is overwritten, and a step that finds no pad makes
 * Build return nothing. The map is never reset, so a builder serves one Build, and Dragonfly holds
 * the result only once that succeeds.
 */
#include "brenvik/ponds/PondBuilder.h"

#include "brenvik/rules/RotationHelper.h"

#include <utility>

namespace Brenvik {

PondBuilder::PondBuilder(const std::vector<GridCoord>& shape, const PondPieces& pieces, Pick pick)
    : _pieces(pieces), _pick(std::move(pick)) {
    for (const GridCoord c : shape) {
        _types.Set(c, PawnType::Normal);
    }
}

std::optional<LevelData> PondBuilder::Build() {
    const auto dragonfly = PlaceOn(PawnType::Dragonfly);
    if (!dragonfly) {
        return std::nullopt;
    }
    // Chains need adjoining plain pads, so they grow before the single pieces, which can sit on
    // any.
    for (int i = 0; i < _pieces.chainGroups; ++i) {
        if (!GrowChain()) {
            return std::nullopt;
        }
    }
    if (!Place(PawnType::Link, _pieces.links) || !Place(PawnType::Lock, _pieces.locks) ||
        !Place(PawnType::Nest, _pieces.nests) || !Place(PawnType::Enemy, _pieces.enemies)) {
        return std::nullopt;
    }
    LevelData level;
    // Overwritten below until it rests on the last pad that is not the dragonfly's; on a one-tile
    // shape it stays here.
    level.Finish = *dragonfly;
    for (const auto& [c, t] : _types) {
        level.Pawns.push_back({c, t});
        if (!(c == *dragonfly)) {
            level.Finish = c; // any tile but the dragonfly's, so the start is not won
        }
    }
    _dragonfly = *dragonfly;
    return level;
}

std::vector<GridCoord> PondBuilder::Free() const {
    std::vector<GridCoord> free;
    for (const auto& [c, t] : _types) {
        if (t == PawnType::Normal) {
            free.push_back(c);
        }
    }
    return free;
}

std::optional<GridCoord> PondBuilder::PlaceOn(PawnType type) {
    const auto free = Free();
    if (free.empty()) {
        return std::nullopt;
    }
    const GridCoord c = free[_pick(free.size())];
    _types.Set(c, type);
    return c;
}

bool PondBuilder::Place(PawnType type, int count) {
    for (int i = 0; i < count; ++i) {
        if (!PlaceOn(type)) {
            return false;
        }
    }
    return true;
}

bool PondBuilder::GrowChain() {
    auto start = PlaceOn(PawnType::Chain);
    if (!start) {
        return false;
    }
    std::vector<GridCoord> group{*start};
    // The start counts as a member, so a chainSize of 3 adds two pads.
    for (int i = 1; i < _pieces.chainSize; ++i) {
        std::vector<GridCoord> options;
        for (const GridCoord m : group) {
            for (const auto& e : RotationHelper::GatherNeighbours(_types, m)) {
                if (*e.pawn == PawnType::Normal) {
                    // A pad touching two members of the group is listed twice and so has two
                    // chances in the pick.
                    options.push_back(e.coord);
                }
            }
        }
        if (options.empty()) {
            return false;
        }
        const GridCoord next = options[_pick(options.size())];
        _types.Set(next, PawnType::Chain);
        group.push_back(next);
    }
    return true;
}

} // namespace Brenvik

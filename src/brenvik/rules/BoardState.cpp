/*
 * Holds a board as one pawn kind per tile, matched by index to a shared, constant layout.
 * FromLevel fills both lists in one pass, so an index means the same tile in each. After works on
 * a copy and leaves its own state unchanged.
 */
#include "brenvik/rules/BoardState.h"

#include "brenvik/rules/BoardRules.h"

#include <utility>

namespace Brenvik {

BoardState::BoardState(std::shared_ptr<const BoardLayout> layout, std::vector<PawnType> kinds)
    : _layout(std::move(layout)), _kinds(std::move(kinds)) {
    // ForEach indexes the tiles by the size of _kinds, so the lengths must agree: missing kinds
    // become Normal, surplus ones are dropped, and no layout means no kinds.
    _kinds.resize(_layout ? _layout->Size() : 0, PawnType::Normal);
}

BoardState BoardState::FromLevel(const LevelData& level) {
    std::vector<GridCoord> tiles;
    std::vector<PawnType> kinds;
    for (const auto& [coord, kind] : BoardRules::StartingPawns(level)) {
        tiles.push_back(coord);
        kinds.push_back(kind);
    }
    return BoardState(std::make_shared<const BoardLayout>(tiles), std::move(kinds));
}

void BoardState::Set(GridCoord c, PawnType kind) {
    const int i = _layout ? _layout->IndexOf(c) : -1;
    if (i >= 0) {
        _kinds[static_cast<std::size_t>(i)] = kind;
    }
}

BoardState BoardState::After(const Move& move, std::vector<GridCoord>* converted) const {
    BoardState next = *this;
    BoardRules::ApplyMove(next, move);
    // Nests look at the board after the travel, so a Normal pawn carried next to one turns within
    // the same move.
    const std::vector<GridCoord> turned = BoardRules::NestConversions(next);
    for (const GridCoord c : turned) {
        next.Set(c, PawnType::Enemy);
    }
    if (converted != nullptr) {
        *converted = turned;
    }
    return next;
}

bool BoardState::operator==(const BoardState& other) const {
    if (_kinds != other._kinds) {
        return false;
    }
    if (_layout == other._layout) {
        return true;
    }
    return _layout && other._layout && _layout->Tiles() == other._layout->Tiles();
}

} // namespace Brenvik

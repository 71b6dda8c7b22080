#pragma once

#include "brenvik/rules/BoardLayout.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/LevelData.h"
#include "brenvik/rules/Move.h"
#include "brenvik/rules/PawnType.h"
#include "brenvik/rules/StateView.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Brenvik {

// A board's state as a value: the pawn kind on every tile of a fixed layout. Copies share the
// layout, so a history of states costs one kind per tile each. Offers the pawn-map shape the
// rules read (Find, ForEach in table order) and Set, so every rule runs on it unchanged.
class BoardState {
public:
    using mapped_type = PawnType;

    BoardState() = default;
    BoardState(std::shared_ptr<const BoardLayout> layout, std::vector<PawnType> kinds);

    // The board a level starts with (BoardRules::StartingPawns), in table order. The level
    // must pass BoardRules::Validate.
    static BoardState FromLevel(const LevelData& level);

    const PawnType* Find(GridCoord c) const {
        const int i = _layout ? _layout->IndexOf(c) : -1;
        return i < 0 ? nullptr : &_kinds[static_cast<std::size_t>(i)];
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (std::size_t i = 0; i < _kinds.size(); ++i) {
            visit(_layout->Tiles()[i], _kinds[i]);
        }
    }

    // Only tiles of the layout take a pawn; another coordinate is ignored.
    void Set(GridCoord c, PawnType kind);

    // The board after `move` and the nests' conversions that follow it; `converted` receives
    // the pads the nests turned.
    BoardState After(const Move& move, std::vector<GridCoord>* converted = nullptr) const;

    const BoardLayout& Layout() const { return *_layout; }
    const std::vector<PawnType>& Kinds() const { return _kinds; }
    std::size_t Size() const { return _kinds.size(); }
    bool Empty() const { return _kinds.empty(); }
    StateView View() const { return StateView(*_layout, _kinds.data()); }

    // Equal when the same tiles carry the same kinds.
    bool operator==(const BoardState& other) const;

private:
    std::shared_ptr<const BoardLayout> _layout;
    std::vector<PawnType> _kinds;
};

} // namespace Brenvik

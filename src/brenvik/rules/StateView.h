#pragma once

#include "brenvik/rules/BoardLayout.h"
#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/PawnType.h"

#include <cstddef>

namespace Brenvik {

// A pawn map over a layout and an array of kinds, in the shape RotationHelper reads.
class StateView {
public:
    using mapped_type = PawnType;

    StateView(const BoardLayout& layout, const PawnType* types) : _layout(&layout), _types(types) {}

    const PawnType* Find(GridCoord c) const {
        const int i = _layout->IndexOf(c);
        return i < 0 ? nullptr : _types + i;
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (std::size_t i = 0; i < _layout->Size(); ++i) {
            visit(_layout->Tiles()[i], _types[i]);
        }
    }

private:
    const BoardLayout* _layout;
    const PawnType* _types;
};

} // namespace Brenvik

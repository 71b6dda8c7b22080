#pragma once

#include "brenvik/rules/GridCoord.h"
#include "brenvik/rules/PawnType.h"

#include <cstdint>
#include <vector>

namespace Brenvik::Levels {

// The fixed tiles of one level in table order, with a dense lookup from coordinate to index.
class BoardLayout {
public:
    explicit BoardLayout(const std::vector<GridCoord>& tiles);

    int IndexOf(GridCoord c) const {
        const int x = c.x - _minX;
        const int y = c.y - _minY;
        if (x < 0 || y < 0 || x >= _width || y >= _height) {
            return -1;
        }
        return _lookup[static_cast<std::size_t>(y * _width + x)];
    }

    const std::vector<GridCoord>& Tiles() const { return _tiles; }
    std::size_t Size() const { return _tiles.size(); }

private:
    std::vector<GridCoord> _tiles;
    std::vector<int> _lookup;
    int _minX = 0;
    int _minY = 0;
    int _width = 0;
    int _height = 0;
};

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

} // namespace Brenvik::Levels

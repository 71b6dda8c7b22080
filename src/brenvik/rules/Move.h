#pragma once

#include "brenvik/rules/GridCoord.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Brenvik {

struct MoveStep {
    GridCoord destination;
    GridCoord source;

    bool operator==(const MoveStep&) const = default;
};

// The pawns one move carries, in the order the rules decided them: each from the tile it
// stands on now to its destination. A move holds at most a few dozen steps, so a list with
// linear lookups beats a hashed map here. An empty move is a move in which nothing travels.
class Move {
public:
    void Add(GridCoord destination, GridCoord source) { _steps.push_back({destination, source}); }

    bool HasDestination(GridCoord destination) const {
        return std::any_of(_steps.begin(), _steps.end(),
                           [&](const MoveStep& s) { return s.destination == destination; });
    }

    bool HasSource(GridCoord source) const {
        return std::any_of(_steps.begin(), _steps.end(), [&](const MoveStep& s) { return s.source == source; });
    }

    // True when every tile that loses its pawn receives exactly one: applying the move then
    // keeps one pawn per tile.
    bool IsPermutation() const {
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            for (std::size_t j = i + 1; j < _steps.size(); ++j) {
                if (_steps[i].destination == _steps[j].destination || _steps[i].source == _steps[j].source) {
                    return false;
                }
            }
            if (!HasSource(_steps[i].destination)) {
                return false;
            }
        }
        return true;
    }

    std::size_t Size() const { return _steps.size(); }
    bool Empty() const { return _steps.empty(); }
    const MoveStep& operator[](std::size_t i) const { return _steps[i]; }
    std::vector<MoveStep>::const_iterator begin() const { return _steps.begin(); }
    std::vector<MoveStep>::const_iterator end() const { return _steps.end(); }

    bool operator==(const Move&) const = default;

private:
    std::vector<MoveStep> _steps;
};

} // namespace Brenvik

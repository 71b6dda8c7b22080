#pragma once

#include "Solver.h"

#include "brenvik/ponds/PondBuilder.h"
#include "brenvik/rules/LevelData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brenvik::Levels {

struct GeneratorOptions {
    std::vector<GridCoord> shape;
    PondPieces pieces;
    int minMoves = 1;
    int maxMoves = 6;
    int minDistance = 2; // hex distance from the dragonfly to the finish
    int tries = 2000;
    std::size_t maxStates = 400000;
    int count = 5;
    std::uint32_t seed = 1;
    bool requireEffect = true; // locks, links, chains and nests must change the optimum
};

struct Candidate {
    LevelData level; // MaxMoves holds the optimum
    std::size_t statesSearched = 0;
};

// Random boards of one shape and set of kinds, kept when their optimal solution length lies in
// the range asked for. A source of candidates for hand curation, not of finished levels.
class Generator {
public:
    // "hex:R", "rect:W:H" (rows of W, shifted to look rectangular), "para:W:H", "tri:N";
    // empty on a malformed name.
    static std::vector<GridCoord> Shape(const std::string& name);
    static std::vector<Candidate> Generate(const GeneratorOptions& options,
                                           const std::function<void(const Candidate&)>& found = {});
    static int HexDistance(GridCoord a, GridCoord b);
};

} // namespace Brenvik::Levels

// One HandleRotation call on a full 37-tile board, for each rule.

#include "brenvik/rules/HexBoard.h"
#include "brenvik/rules/OrderedMap.h"
#include "brenvik/rules/RotationHelper.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

using Brenvik::GridCoord;
using Brenvik::PawnType;

// Every tile of radius 3 is first set to Normal, and only then are the entries of kinds written
// over it. The order matters: filled the other way round, the Normal pass would wipe out the
// special pawns.
Brenvik::OrderedMap<GridCoord, PawnType> FullBoard(const std::vector<std::pair<GridCoord, PawnType>>& kinds) {
    Brenvik::OrderedMap<GridCoord, PawnType> pawns;
    for (const GridCoord c : Brenvik::HexBoard::Tiles(3)) {
        pawns.Set(c, PawnType::Normal);
    }
    for (const auto& [coord, type] : kinds) {
        pawns.Set(coord, type);
    }
    return pawns;
}

// The board is built by the caller before the timed loop and is only read here, so each call
// starts from the same position.
void Turn(benchmark::State& state, const Brenvik::OrderedMap<GridCoord, PawnType>& pawns, GridCoord centre) {
    std::vector<GridCoord> rotators;
    bool clockwise = true;
    for (auto _ : state) {
        auto move = Brenvik::RotationHelper::HandleRotation(pawns, clockwise, centre, rotators);
        benchmark::DoNotOptimize(move);
        // Flipping the direction makes the timing a mean of both turns: clockwise first, then
        // counter-clockwise, and so on.
        clockwise = !clockwise;
    }
}

void NormalCentre(benchmark::State& state) { Turn(state, FullBoard({{{1, 0}, PawnType::Dragonfly}}), {0, 0}); }

// The turn is centred on one of the two Link pawns, at (-2, 1).
void LinkPair(benchmark::State& state) {
    Turn(state, FullBoard({{{-2, 1}, PawnType::Link}, {{1, -1}, PawnType::Link}}), {-2, 1});
}

void FourMemberChain(benchmark::State& state) {
    Turn(state,
         FullBoard({{{0, 0}, PawnType::Chain}, {{1, -1}, PawnType::Chain}, {{1, 0}, PawnType::Chain}, {{0, 1}, PawnType::Chain}}),
         {0, 0});
}

} // namespace

BENCHMARK(NormalCentre);
BENCHMARK(LinkPair);
BENCHMARK(FourMemberChain);

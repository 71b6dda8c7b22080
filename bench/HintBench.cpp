// A hint from the start of the hardest level (the one whose search expands the most), found
// whole and in the slices the game spreads over frames; the level with the fewest states for
// the ratio. The game's target is a hint within a second.

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/rules/Puzzle.h"
#include "brenvik/rules/PuzzleSolver.h"
#include "brenvik/game/BrenvikMaster.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

Brenvik::Puzzle Level(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", index);
    std::ifstream in(std::string(BRENVIK_DATA_DIR) + "/levels/" + name);
    std::stringstream text;
    text << in.rdbuf();
    const auto read = Brenvik::LevelJson::Read(text.str(), name);
    return read.level ? Brenvik::Puzzle::FromLevel(*read.level) : Brenvik::Puzzle{};
}

void Hint(benchmark::State& state, int level, bool sliced) {
    const Brenvik::Puzzle puzzle = Level(level);
    std::size_t slices = 0;
    for (auto _ : state) {
        Brenvik::PuzzleSolver solver(puzzle.State(), puzzle.Finish());
        slices = 0;
        while (solver.Advance(sliced ? Brenvik::BrenvikMaster::hintExpansionsPerFrame : ~std::size_t{0}) ==
               Brenvik::PuzzleSolver::Status::Searching) {
            ++slices;
        }
        benchmark::DoNotOptimize(solver.Solution());
    }
    state.counters["frames"] = static_cast<double>(slices + 1);
}

BENCHMARK_CAPTURE(Hint, HardestWhole, 59, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Hint, HardestInFrameSlices, 59, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Hint, EasiestWhole, 0, false)->Unit(benchmark::kMicrosecond);

} // namespace

// Every daily pond of a year from 2027-01-01 and ponds 1 to 50 of each difficulty: each made,
// timed, held to the shipped levels' check, given back by its puzzle code, made again the same
// and won by the solver's moves through the game's puzzle. The counters give the time to make one (min, median, max, in ms; the game's target is
// well under a second on a desktop) and the measures docs/levels.md compares with the sixty.

#include "LevelCheck.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/levelio/PuzzleCode.h"
#include "brenvik/ponds/DailyPond.h"
#include "brenvik/ponds/EndlessPond.h"
#include "brenvik/rules/Puzzle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Brenvik;

struct Made {
    PondMade made;
    PondRecipe recipe;
    std::string name;
};

// Why a pond falls short, or empty.
std::string Fault(const Made& m) {
    const LevelData& level = m.made.level;
    const auto report = Levels::LevelCheck::Check(LevelJson::Write(level), m.name, std::nullopt);
    if (!report.passed || !report.solution) {
        return report.line;
    }
    if (!(PuzzleCode::Decode(PuzzleCode::Encode(level)).level == level)) {
        return m.name + ": its puzzle code does not give it back";
    }
    if (level.MaxMoves < m.recipe.fewestLow || level.MaxMoves > m.recipe.fewestHigh) {
        return m.name + ": fewest " + std::to_string(level.MaxMoves) + " outside its band";
    }
    Puzzle puzzle = Puzzle::FromLevel(level);
    for (const PlayerMove& move : report.solution->moves) {
        puzzle.Apply(move);
    }
    return puzzle.Won() ? std::string() : m.name + ": the solver's moves do not win it";
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void Ponds(benchmark::State& state, int count, const std::function<Made(int)>& make) {
    std::vector<double> times;
    std::vector<Made> made;
    for (auto _ : state) {
        times.clear();
        made.clear();
        for (int i = 0; i < count; ++i) {
            const auto started = std::chrono::steady_clock::now();
            made.push_back(make(i));
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        }
    }
    std::vector<double> fewest;
    std::vector<double> tiles;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Made& m = made[i];
        std::string fault = Fault(m);
        if (fault.empty() && !(make(static_cast<int>(i)).made.level == m.made.level)) {
            fault = m.name + ": made again, it came out otherwise";
        }
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        fewest.push_back(m.made.level.MaxMoves);
        tiles.push_back(static_cast<double>(m.made.level.Pawns.size()));
    }
    std::vector<double> states;
    for (const Made& m : made) {
        states.push_back(static_cast<double>(m.made.statesSearched));
    }
    state.counters["min_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["median_ms"] = Median(times);
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["fewest_min"] = *std::min_element(fewest.begin(), fewest.end());
    state.counters["fewest_median"] = Median(fewest);
    state.counters["fewest_max"] = *std::max_element(fewest.begin(), fewest.end());
    state.counters["states_median"] = Median(states);
    state.counters["states_max"] = *std::max_element(states.begin(), states.end());
    state.counters["tiles_min"] = *std::min_element(tiles.begin(), tiles.end());
    state.counters["tiles_max"] = *std::max_element(tiles.begin(), tiles.end());
}

void DailyPonds(benchmark::State& state) {
    Ponds(state, 365, [](int day) {
        const PondDate date = PondDate{2027, 1, 1}.After(day);
        return Made{DailyPond::Make(date), PondRecipe::For(DailyPond::Difficulty(date)), "daily " + date.Text()};
    });
}

void EndlessPonds(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    Ponds(state, 50, [difficulty](int i) {
        return Made{EndlessPond::Make(difficulty, i + 1), PondRecipe::For(difficulty),
                    "pond " + std::to_string(i + 1) + " of difficulty " + std::to_string(difficulty)};
    });
}

BENCHMARK(DailyPonds)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EndlessPonds)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The time to make each generated pond, in the browser: the daily ponds of the 365 days of
// 2027 and ponds 1 to 50 of each difficulty, each made once, as a player's page makes the one
// it opens. Prints a line a set (min / median / max in ms) and a hash over the sets' puzzle
// codes, which a desktop build of the same ponds gives too when they came out the same.

#include "brenvik/levelio/PuzzleCode.h"
#include "brenvik/ponds/DailyPond.h"
#include "brenvik/ponds/EndlessPond.h"
#include "brenvik/ponds/PondDate.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Brenvik;

std::vector<PondDate> DaysOf2027() {
    std::vector<PondDate> days;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            char text[16];
            std::snprintf(text, sizeof text, "2027-%02d-%02d", month, day);
            if (const auto date = PondDate::Parse(text)) {
                days.push_back(*date);
            }
        }
    }
    return days;
}

// FNV-1a, folded over every code in turn.
std::uint64_t Hash(std::uint64_t hash, const std::string& text) {
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// Makes `count` levels, timing each; prints the set's line and folds its codes into `hash`.
void Time(const char* name, int count, const std::function<LevelData(int)>& make, std::uint64_t& hash) {
    std::vector<double> times;
    std::vector<LevelData> levels;
    for (int i = 0; i < count; ++i) {
        const auto started = std::chrono::steady_clock::now();
        levels.push_back(make(i));
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    for (const LevelData& level : levels) {
        hash = Hash(hash, PuzzleCode::Encode(level));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-9s %3d made: min %.1f / median %.1f / max %.1f ms\n", name, count, times.front(),
                times[times.size() / 2], times.back());
}

} // namespace

int main() {
    std::uint64_t hash = 14695981039346656037ull;
    const std::vector<PondDate> days = DaysOf2027();
    Time("dailies", static_cast<int>(days.size()), [&days](int i) { return DailyPond::For(days[static_cast<std::size_t>(i)]); },
         hash);
    for (int difficulty = 0; difficulty < PondRecipe::difficulties; ++difficulty) {
        const std::string name = "ponds " + std::to_string(difficulty);
        Time(name.c_str(), 50, [difficulty](int i) { return EndlessPond::For(difficulty, i + 1); }, hash);
    }
    std::printf("codes hash %016llx\n", static_cast<unsigned long long>(hash));
    return 0;
}

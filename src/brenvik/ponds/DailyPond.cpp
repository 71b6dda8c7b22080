#include "brenvik/ponds/DailyPond.h"

namespace Brenvik {

int DailyPond::Difficulty(PondDate date) {
    // Day 0, 1970-01-01, was a Thursday; Monday is 0 here.
    const long weekday = ((date.DayNumber() + 3) % 7 + 7) % 7;
    static constexpr int byWeekday[7] = {0, 1, 2, 3, 4, 3, 4};
    return byWeekday[weekday];
}

std::uint64_t DailyPond::Seed(PondDate date) {
    // Apart from every endless pond's seed by the salt in the high bits.
    return PondRandom::Mix(0x6461696C79000000ull ^ static_cast<std::uint64_t>(date.DayNumber()));
}

PondMade DailyPond::Make(PondDate date) { return PondGenerator::Make(PondRecipe::For(Difficulty(date)), Seed(date)); }

LevelData DailyPond::For(PondDate date) { return Make(date).level; }

} // namespace Brenvik

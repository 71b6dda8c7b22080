#include "brenvik/ponds/DailyPond.h"

#include "brenvik/ponds/EndlessPond.h"

namespace Brenvik {

int DailyPond::Difficulty(PondDate date) { return static_cast<int>(((date.DayNumber() % 7) + 7) % 7 % 5); }

LevelData DailyPond::For(PondDate date) { return EndlessPond::For(Difficulty(date), 1); }

} // namespace Brenvik

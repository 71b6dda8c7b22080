#pragma once

#include <string>

namespace Vellmar {

// Seconds as "mm:ss", minutes padded to two figures and let grow past 99: the level's clock, the
// star limits and a save slot's total time all read the same way.
std::string ClockText(int seconds);

} // namespace Vellmar
